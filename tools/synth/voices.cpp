/*
 * Renders tones and noise into integer sample buffers, one sample per loop pass. For a tone, each
 * pass derives the pitch from the glide and vibrato, adds up the partials at that pitch, and
 * scales the sum by the next envelope value. Phases, levels and the glide share carry over between
 * passes, so samples must be computed in order.
 */
#include "tools/synth/voices.h"

namespace synth {
namespace {

std::int32_t waveAt(Wave wave, std::uint32_t phase) {
  switch (wave) {
    case Wave::Sine: return sine(phase);
    case Wave::Triangle: return triangle(phase);
    case Wave::Saw: return saw(phase);
  }
  return 0;
}

struct PartialState {
  std::uint32_t phase = 0;
  std::int64_t level;   // Q30, its own decay
  std::int64_t factor;  // Q30 per sample
};

}  // namespace

Buffer render(const Tone& tone) {
  // A negative length counts as 0 and gives an empty buffer.
  Buffer out(std::size_t(std::max(tone.envelope.length, 0)), 0);
  Envelope envelope(tone.envelope);
  static const std::vector<Partial> kFundamental = {Partial{}};
  const std::vector<Partial>& overtones = tone.partials.empty() ? kFundamental : tone.partials;
  std::vector<PartialState> partials;
  // Shifting by 15 turns the Q15 level into Q30: 32768 becomes 2^30, which is full level. The
  // extra bits keep a slow decay from being lost to rounding.
  for (const Partial& p : overtones)
    partials.push_back({0, std::int64_t(p.level) << 15, halvingFactor(p.halfLife)});

  std::int64_t glide = std::int64_t(1) << 30;  // Q30 share of the start pitch still left
  const std::int64_t glideFactor = halvingFactor(tone.glideHalfLife);
  const std::int64_t from = tone.startStep ? tone.startStep : tone.step;
  const std::uint32_t vibratoStep = hzStep(tone.vibratoHz);
  std::uint32_t vibratoPhase = 0;

  for (std::int32_t& sample : out) {
    // The first sample has the full share, so it plays exactly `from`; the offset then shrinks
    // towards `tone.step`.
    std::int64_t step = tone.step + (((from - std::int64_t(tone.step)) * glide) >> 30);
    glide = (glide * glideFactor) >> 30;
    if (tone.vibratoDepth) {
      step += (step * tone.vibratoDepth * sine(vibratoPhase)) >> 27;  // 4096 * 32768
      vibratoPhase += vibratoStep;
    }
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < partials.size(); ++i) {
      PartialState& state = partials[i];
      std::uint32_t partialStep = scaledStep(std::uint32_t(std::max<std::int64_t>(step, 0)),
                                             overtones[i].ratio256);
      // A partial with a step of 0 would hold one wave value as a constant offset, so it is left
      // out of the sum.
      if (partialStep) sum += (std::int64_t(waveAt(tone.wave, state.phase)) * (state.level >> 15)) >> 15;
      state.phase += partialStep;
      state.level = (state.level * state.factor) >> 30;
    }
    sample = mulQ15(sum, envelope.next());
  }
  return out;
}

Buffer noise(std::uint32_t seed, const EnvelopeShape& envelope) {
  Buffer out(std::size_t(std::max(envelope.length, 0)), 0);
  Noise source(seed);
  Envelope gain(envelope);
  for (std::int32_t& sample : out) sample = mulQ15(source.sample(), gain.next());
  return out;
}

}  // namespace synth

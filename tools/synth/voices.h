#pragma once
// The two kinds of sound every clip is built from: pitched tones and filtered noise.
#include <cstdint>
#include <vector>

#include "tools/synth/dsp.h"
#include "tools/synth/mix.h"

namespace synth {

enum class Wave { Sine, Triangle, Saw };

// One overtone of a tone: its frequency as a multiple (in 1/256) of the tone's pitch.
struct Partial {
  int ratio256 = 256;
  std::int32_t level = 32768;  // Q15
  int halfLife = 0;            // extra decay of this overtone alone; 0 for none
};

struct Tone {
  std::uint32_t step = noteStep(69);  // pitch the tone settles on
  std::uint32_t startStep = 0;        // 0 starts right at `step`; otherwise it glides from here
  int glideHalfLife = ms(20);
  Wave wave = Wave::Sine;
  std::vector<Partial> partials;  // none: the pure fundamental
  EnvelopeShape envelope;
  int vibratoHz = 0;
  int vibratoDepth = 0;  // in 1/4096 of the pitch
};

Buffer render(const Tone& tone);

// White noise from a fixed seed, shaped by the envelope.
Buffer noise(std::uint32_t seed, const EnvelopeShape& envelope);

// Runs the buffer through a state-variable filter whose cutoff follows hzAt(sample index).
template <typename HzAt>
Buffer filtered(Buffer in, FilterMode mode, int damping256, HzAt hzAt) {
  StateVariableFilter filter(damping256);
  for (std::size_t i = 0; i < in.size(); ++i) {
    filter.setCutoff(hzAt(i));
    in[i] = filter.process(in[i], mode);
  }
  return in;
}

// The same with a fixed cutoff.
inline Buffer filtered(Buffer in, FilterMode mode, int damping256, int hz) {
  return filtered(std::move(in), mode, damping256, [hz](std::size_t) { return hz; });
}

}  // namespace synth

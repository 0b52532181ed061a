/*
 * Keeps the costly work out of mixing: a sound is first converted to the mixer's rate and to
 * stereo, and start() refuses any other format. Mixing then adds whole frames, scaled by each
 * voice's gain, into a float buffer, closes the gaps left by finished voices, and applies the
 * master level and the clamp last. Positions move only as frames are mixed.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Muting only zeroes the gain, so a muted voice still advances. The volume is not remembered;
// unmuting has to pass it again.
float gainOf(float volume, bool muted) { return muted ? 0.f : std::clamp(volume, 0.f, 1.f); }

// Deduces constness from the container, so both find() overloads share it.
template <typename Voices>
auto* findIn(Voices& voices, VoiceId voice) {
  auto it = std::find_if(voices.begin(), voices.end(), [voice](const auto& v) { return v.id == voice; });
  return it == voices.end() ? nullptr : &*it;
}

}  // namespace

Wav toMixerFormat(const Wav& sound, int rate) {
  const std::size_t frames = sound.frames();
  if (sound.sampleRate == rate && sound.channels == VoiceMixer::kChannels) return sound;
  Wav out{rate, VoiceMixer::kChannels, {}};
  if (frames == 0 || sound.sampleRate <= 0) return out;
  // 100 frames at 22050 Hz become 200 at 44100 Hz, each half a source frame apart.
  const auto outFrames = std::size_t(std::llround(double(frames) * rate / sound.sampleRate));
  out.samples.resize(outFrames * VoiceMixer::kChannels);
  const double step = double(sound.sampleRate) / rate;
  const auto source = [&](std::size_t frame, int side) {
    const int channel = std::min(side, sound.channels - 1);
    return double(sound.samples.at(frame * std::size_t(sound.channels) + std::size_t(channel)));
  };
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * step;
    // Both neighbours are held at the last frame, so nothing is read past the end: of those 200
    // output frames, the last lies at 99.5 and takes frame 99 for both.
    const auto first = std::min(std::size_t(at), frames - 1);
    const std::size_t second = std::min(first + 1, frames - 1);
    const double t = at - double(first);
    for (int side = 0; side < VoiceMixer::kChannels; ++side)
      out.samples.at(i * VoiceMixer::kChannels + std::size_t(side)) =
          std::int16_t(std::lround(source(first, side) * (1 - t) + source(second, side) * t));
  }
  return out;
}

// start() never goes beyond kMaxVoices, so adding a voice does not reallocate.
VoiceMixer::VoiceMixer(int rate, float master) : rate_(rate), master_(master) { voices_.reserve(kMaxVoices); }

VoiceId VoiceMixer::start(std::shared_ptr<const Wav> sound, const VoiceSettings& settings) {
  // An empty sound must not get in: looped, it would keep addInto() running without end.
  if (!sound || sound->frames() == 0 || sound->sampleRate != rate_ || sound->channels != kChannels) return kNoVoice;
  if (soundingVoices() >= kMaxVoices) return kNoVoice;
  const VoiceId id = nextId_++;
  voices_.push_back({id, std::move(sound), 0, gainOf(settings.volume, settings.muted), settings.loop});
  return id;
}

VoiceMixer::Voice* VoiceMixer::find(VoiceId voice) { return findIn(voices_, voice); }
const VoiceMixer::Voice* VoiceMixer::find(VoiceId voice) const { return findIn(voices_, voice); }

void VoiceMixer::stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::setVolume(VoiceId voice, float volume, bool muted) {
  if (Voice* v = find(voice)) v->gain = gainOf(volume, muted);
}

bool VoiceMixer::isSounding(VoiceId voice) const { return find(voice) != nullptr; }

double VoiceMixer::position(VoiceId voice) const {
  const Voice* v = find(voice);
  // Sounds are already at the mixer's rate, so that rate turns frames into seconds.
  return v ? double(v->frame) / rate_ : 0.0;
}

bool VoiceMixer::addInto(Voice& voice, std::vector<float>& sum) const {
  const std::vector<std::int16_t>& samples = voice.sound->samples;
  const std::size_t frames = voice.sound->frames();
  std::size_t at = 0;
  const std::size_t wanted = sum.size() / kChannels;
  while (at < wanted) {
    // Mixes up to the end of the output or of the sound, whichever is nearer. A 100-frame loop at
    // frame 80 with 50 frames wanted gives a run of 20, then one of 30 from the start.
    const std::size_t run = std::min(wanted - at, frames - voice.frame);
    const std::size_t from = voice.frame * kChannels;
    for (std::size_t i = 0; i < run * kChannels; ++i) sum.at(at * kChannels + i) += voice.gain * float(samples.at(from + i));
    at += run;
    voice.frame += run;
    if (voice.frame < frames) continue;
    // Also reached when the sound ends exactly with the output, so a one-shot never lingers with
    // no frames left.
    if (!voice.loop) return false;
    voice.frame = 0;  // straight on from the start: a loop has no gap
  }
  return true;
}

void VoiceMixer::mix(std::span<std::int16_t> out) {
  // Reuses the buffer's capacity and leaves out an odd last sample, which is silenced below.
  sum_.assign(out.size() - out.size() % kChannels, 0.f);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    if (!addInto(voices_[i], sum_)) continue;
    // Surviving voices move down over the finished ones and keep their order; the resize then cuts
    // off the leftovers.
    if (kept != i) voices_[kept] = std::move(voices_[i]);
    ++kept;
  }
  voices_.resize(kept);
  // The master level comes before the clamp, so it gives real headroom: a sum of 40000 at 0.5
  // comes out as 20000, unclipped.
  for (std::size_t i = 0; i < sum_.size(); ++i)
    out[i] = std::int16_t(std::lround(std::clamp(sum_.at(i) * master_, -32768.f, 32767.f)));
  std::fill(out.begin() + long(sum_.size()), out.end(), std::int16_t(0));
}

}  // namespace engine

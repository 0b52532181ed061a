/*
 * Mixes voices straight from their clips, resampling as they play. Each voice holds a fractional
 * frame position in its clip, which moves on only while mixing, by the ratio of the clip's rate to
 * the device's. The voices are summed as floats, finished one-shots are dropped on the way, and
 * the total is clamped once at the end, so loud voices can still cancel each other out.
 */
#include "engine/audio/software_mixer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

VoiceId SoftwareMixer::start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
  // position() divides by the sample rate and add() wraps by the frame count, so neither may be
  // zero.
  if (!clip || clip->sound().frames() == 0 || clip->sampleRate() <= 0) return kNoVoice;
  if (voices_.size() >= kMaxVoices) return kNoVoice;
  const VoiceId id = nextId_++;
  voices_.emplace(id, Voice{std::move(clip), 0.0, settings.volume, settings.muted, settings.loop});
  return id;
}

void SoftwareMixer::setVolume(VoiceId voice, float volume, bool muted) {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return;
  // Stored as given; add() clamps it when mixing.
  found->second.volume = volume;
  found->second.muted = muted;
}

double SoftwareMixer::position(VoiceId voice) const {
  const auto found = voices_.find(voice);
  if (found == voices_.end()) return 0;
  return found->second.frame / found->second.clip->sampleRate();
}

bool SoftwareMixer::add(Voice& voice, std::span<float> sum) const {
  const Wav& sound = voice.clip->sound();
  const std::size_t frames = sound.frames();
  const std::size_t channels = static_cast<std::size_t>(sound.channels);
  // A 22050 Hz clip on a 44100 Hz device moves half a frame per output frame.
  const double step = static_cast<double>(voice.clip->sampleRate()) / rate_;
  const float gain = voice.muted ? 0.f : std::clamp(voice.volume, 0.f, 1.f);
  // The sample of `channel` at whole frame `at`, wrapping for a loop and silent past a one-shot's end.
  auto sample = [&](std::size_t at, std::size_t channel) -> float {
    if (at >= frames) {
      if (!voice.loop) return 0.f;
      at %= frames;
    }
    // A mono clip has no channel 1, so the right side falls back to channel 0.
    return sound.samples[at * channels + std::min(channel, channels - 1)];
  };
  for (std::size_t out = 0; out + 1 < sum.size(); out += 2) {
    if (voice.frame >= static_cast<double>(frames)) {
      if (!voice.loop) return false;
      // The remainder keeps the fraction: a 100-frame loop at 100.5 goes on at 0.5, so its timing
      // does not drift.
      voice.frame = std::fmod(voice.frame, static_cast<double>(frames));
    }
    const auto whole = static_cast<std::size_t>(voice.frame);
    const auto between = static_cast<float>(voice.frame - static_cast<double>(whole));
    for (std::size_t side = 0; side < 2; ++side) {
      // At 3.25 the result is three quarters of frame 3 and one quarter of frame 4. After the last
      // frame a loop blends into its first one and a one-shot into silence.
      const float a = sample(whole, side), b = sample(whole + 1, side);
      sum[out + side] += gain * (a + (b - a) * between);
    }
    voice.frame += step;
  }
  // Ends a one-shot in the same mix that used its last frame, not in the next.
  return voice.loop || voice.frame < static_cast<double>(frames);
}

void SoftwareMixer::mix(std::span<std::int16_t> stereo) {
  std::vector<float> sum(stereo.size(), 0.f);
  for (auto it = voices_.begin(); it != voices_.end();)
    it = add(it->second, sum) ? std::next(it) : voices_.erase(it);
  // Clamped before the cast, since converting an out-of-range float to an integer is undefined.
  std::transform(sum.begin(), sum.end(), stereo.begin(),
                 [](float s) { return static_cast<std::int16_t>(std::clamp(s, -32768.f, 32767.f)); });
}

}  // namespace engine

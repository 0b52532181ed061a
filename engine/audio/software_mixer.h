#pragma once
// Voices mixed by our own code into one interleaved stereo 16-bit stream at the device's rate,
// for platforms whose sound device only asks for samples (a browser). A clip at another rate
// is resampled linearly as it plays; mono clips sound on both sides. Sums beyond 16 bits are
// clipped, not wrapped.
//
// Not thread-safe: the device's callback and the game share it under the device's lock.
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/audio/audio_output.h"

namespace engine {

class SoftwareMixer {
 public:
  explicit SoftwareMixer(int rate) : rate_(rate > 0 ? rate : 1) {}

  // kNoVoice for no clip or an empty one, or beyond kMaxVoices at once.
  VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings);
  void stop(VoiceId voice) { voices_.erase(voice); }
  void setVolume(VoiceId voice, float volume, bool muted);
  bool isSounding(VoiceId voice) const { return voices_.contains(voice); }
  // Seconds into the clip as mixed so far.
  double position(VoiceId voice) const;

  // Fills `stereo` (left, right, left, ...) with the sum of the voices and moves them on; a
  // one-shot that reaches its end is over.
  void mix(std::span<std::int16_t> stereo);

  int rate() const { return rate_; }
  std::size_t voices() const { return voices_.size(); }

  static constexpr std::size_t kMaxVoices = 64;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double frame = 0;  // in the clip's frames, with the fraction between two of them
    float volume = 1.f;
    bool muted = false;
    bool loop = false;
  };
  // Adds the voice to `sum` (stereo pairs); false when a one-shot has ended.
  bool add(Voice& voice, std::span<float> sum) const;

  int rate_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId nextId_ = 1;
};

}  // namespace engine

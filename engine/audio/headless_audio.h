#pragma once
// An audio output without a device: it plays nothing and writes down every voice, muted or
// not, on the engine's real-time clock, so tests can ask what was heard and when. Voices
// run in real time like a device's: a time scale of 0 does not hold them.
#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/audio_output.h"

namespace engine {

struct Time;

struct VoiceRecord {
  struct Level {
    double at = 0;  // real seconds since start-up
    float volume = 1.f;
    bool muted = false;
  };

  VoiceId id = kNoVoice;
  std::string clip;  // the clip's name, "Coin"
  double length = 0;  // of the clip, seconds
  bool loop = false;
  double startedAt = 0;
  double stoppedAt = std::numeric_limits<double>::infinity();  // when stop() was called
  std::vector<Level> levels;  // the start settings first, then each change

  // When it fell silent for good: stopped, played through, or never for a loop still on.
  double endsAt() const;
  bool soundingAt(double t) const { return t >= startedAt && t < endsAt(); }
  // Sounding, not muted and above zero volume at `t`.
  bool audibleAt(double t) const;
  const Level& levelAt(double t) const;
  // A one-shot that was not stopped before its end.
  bool playedThrough() const { return !loop && stoppedAt >= startedAt + length; }
};

class HeadlessAudioOutput final : public AudioOutput {
 public:
  explicit HeadlessAudioOutput(const Time& time) : time_(time) {}

  VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume, bool muted) override;
  bool isSounding(VoiceId voice) const override;
  double position(VoiceId voice) const override;

  double now() const;
  // Oldest first. Ended voices beyond the last kKeptEnded are forgotten, so a long headless
  // run does not grow without end.
  const std::deque<VoiceRecord>& voices() const { return voices_; }
  const VoiceRecord* find(VoiceId voice) const;
  std::vector<const VoiceRecord*> audibleNow() const;
  std::size_t startedCount() const { return std::size_t(nextId_ - 1); }

  static constexpr std::size_t kKeptEnded = 4096;

 private:
  VoiceRecord* findMutable(VoiceId voice);
  void forgetOldEnded();

  const Time& time_;
  std::deque<VoiceRecord> voices_;  // by ascending id
  VoiceId nextId_ = 1;
};

}  // namespace engine

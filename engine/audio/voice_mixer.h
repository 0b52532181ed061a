#pragma once
// Voices mixed into one stream of interleaved 16-bit stereo frames at a fixed rate, for a
// sound device to pull from its own thread. Sounds come in already converted to that rate and
// layout (toMixerFormat), so mixing is adding and scaling; the sum saturates at full scale
// rather than wrapping round.
//
// Not thread-safe by itself: a device holds its lock around every call, mix() included.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/wav.h"

namespace engine {

// `sound` as stereo at `rate`: a mono sound goes to both sides, another rate is interpolated
// linearly. Returned as it is when it already fits.
Wav toMixerFormat(const Wav& sound, int rate);

class VoiceMixer {
 public:
  static constexpr int kChannels = 2;
  // Voices beyond this many at once are refused.
  static constexpr int kMaxVoices = 64;

  // `master` scales the whole mix, leaving headroom for voices that sound together.
  VoiceMixer(int rate, float master);

  int rate() const { return rate_; }
  // kNoVoice when all voices are busy or the sound is empty or not in the mixer's format.
  VoiceId start(std::shared_ptr<const Wav> sound, const VoiceSettings& settings);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume, bool muted);
  bool isSounding(VoiceId voice) const;
  // Seconds mixed so far, within the current pass of a loop; 0 once the voice has ended.
  double position(VoiceId voice) const;
  int soundingVoices() const { return int(voices_.size()); }

  // Fills `out` (whole frames) with the next stretch of the mix; voices that play through end.
  void mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<const Wav> sound;
    std::size_t frame = 0;  // next frame to mix
    float gain = 1.f;       // 0 while muted
    bool loop = false;
  };
  Voice* find(VoiceId voice);
  const Voice* find(VoiceId voice) const;
  // Adds the voice into `sum` (frames × channels); false when it has played through.
  bool addInto(Voice& voice, std::vector<float>& sum) const;

  int rate_;
  float master_;
  std::vector<Voice> voices_;  // those sounding, at most kMaxVoices
  std::vector<float> sum_;     // kept between mixes: the device's thread allocates once
  VoiceId nextId_ = 1;
};

}  // namespace engine

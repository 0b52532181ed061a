#pragma once
// The sound device, on the desktop and in the browser: SDL2's audio callback pulls from our own
// mixer (voice_mixer.h), so one-shots overlap instead of cutting each other off, a loop repeats
// without a gap, and mute sets a voice's gain to 0 and leaves it running, so the voice keeps its
// place. A browser keeps the device silent until the player's first touch or key; SDL resumes
// it then, and voices started before that have simply run on unheard.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_output.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

class Engine;

class SdlAudioOutput final : public AudioOutput {
 public:
  // Null, with the reason in the log, when no sound device can be opened.
  static std::unique_ptr<SdlAudioOutput> open();
  // The same, with the reason in `whyNot` and nothing logged: for opening off the main thread.
  static std::unique_ptr<SdlAudioOutput> open(std::string& whyNot);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume, bool muted) override;
  bool isSounding(VoiceId voice) const override;
  double position(VoiceId voice) const override;

  int soundingVoices() const;
  // A paused device calls for no sound; the voices stay where they are.
  void setPaused(bool paused);
  // The device's own clock: the frames it has taken from the mixer so far. What the mixer does
  // is measured against it, not against the wall clock, which runs on while the device waits.
  std::uint64_t framesPlayed() const;

  // The device's sample rate and layout (16-bit stereo); clips are converted to it once,
  // when first played.
  static constexpr int kRate = 44100;
  // Three decibels below full scale leave room for an effect over the music without the
  // two clipping together.
  static constexpr float kMasterGain = 0.71f;

 private:
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // kept while its sound may play
    std::shared_ptr<const Wav> sound;
  };
  // Holds the device's callback off while the mixer is read or changed.
  class Locked;

  explicit SdlAudioOutput(std::uint32_t device);
  std::shared_ptr<const Wav> soundFor(const std::shared_ptr<const AudioClip>& clip);
  static void fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_;
  VoiceMixer mixer_;
  std::uint64_t framesPlayed_ = 0;  // written by the device's callback, read under the lock
  std::map<const AudioClip*, Converted> converted_;  // the main thread's alone
};

// Installs the device as the engine's audio output; without a device the engine keeps its
// headless output, and the game runs silent.
void installSdlAudio(Engine& engine);

}  // namespace engine

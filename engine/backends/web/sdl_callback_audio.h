#pragma once
// A sound device through SDL2's audio callback, with the voices mixed by SoftwareMixer: for a
// build that has SDL2 but no mixer library (the browser). The browser keeps the device silent
// until the player's first touch or key; SDL resumes it then, and voices started before that
// have simply run on unheard.
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/audio/software_mixer.h"

namespace engine {

class Engine;

class SdlCallbackAudio final : public AudioOutput {
 public:
  // Null, with the reason in the log, when no sound device can be opened.
  static std::unique_ptr<SdlCallbackAudio> open();
  ~SdlCallbackAudio() override;
  SdlCallbackAudio(const SdlCallbackAudio&) = delete;
  SdlCallbackAudio& operator=(const SdlCallbackAudio&) = delete;

  VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume, bool muted) override;
  bool isSounding(VoiceId voice) const override;
  double position(VoiceId voice) const override;

 private:
  struct Device;
  explicit SdlCallbackAudio(std::unique_ptr<Device> device);
  std::unique_ptr<Device> device_;
};

// Installs the device as the engine's audio output; without one the game runs silent.
void installSdlCallbackAudio(Engine& engine);

}  // namespace engine

#pragma once
// The desktop sound device, on SDL2_mixer: every voice gets a mixer channel of its own, so
// one-shots overlap instead of cutting each other off; a loop repeats inside the mixer
// without a gap; mute sets a channel's volume to 0 and leaves it running, so the voice keeps
// its place.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace engine {

class Engine;

class SdlAudioOutput final : public AudioOutput {
 public:
  // Null, with the reason in the log, when no sound device can be opened.
  static std::unique_ptr<SdlAudioOutput> open();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume, bool muted) override;
  bool isSounding(VoiceId voice) const override;
  double position(VoiceId voice) const override;

  int channels() const { return int(owners_.size()); }

  // Voices beyond this many at once are dropped with a warning.
  static constexpr int kMaxChannels = 64;
  // The device's sample rate; clips are converted to it once, when first played.
  static constexpr int kRate = 44100;

 private:
  struct Voice {
    int channel = -1;
    std::uint64_t startedMs = 0;
    double length = 0;
    bool loop = false;
  };
  struct Converted {
    std::shared_ptr<const AudioClip> clip;  // kept while its chunk may sound
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioOutput();
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  int freeChannel();
  // The voice's channel while it still has it, or -1.
  int channelOf(VoiceId voice) const;

  std::map<const AudioClip*, Converted> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<VoiceId> owners_;  // voice on each channel, kNoVoice when none
  VoiceId nextId_ = 1;
};

// Installs the device as the engine's audio output; without a device the engine keeps its
// headless output, and the game runs silent.
void installSdlAudio(Engine& engine);

}  // namespace engine

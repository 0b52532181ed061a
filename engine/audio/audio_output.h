#pragma once
// The seam between audio players and a sound device. A voice is one clip sounding once or
// in a loop; any number of voices sound together and none cuts another off. A muted voice
// keeps running silently, so it is heard again from where it has got to.
//
// Headless runs (and tests) use HeadlessAudioOutput, which plays nothing and records every
// voice; the desktop backend installs one on a real device before the first sound plays.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/service.h"

namespace engine {

class AudioClip;
class Engine;

using VoiceId = std::uint64_t;  // 0 is no voice
inline constexpr VoiceId kNoVoice = 0;

struct VoiceSettings {
  float volume = 1.f;  // 0..1, applied while not muted
  bool muted = false;
  bool loop = false;
};

class AudioOutput : public Service {
 public:
  // Starts the clip at its beginning; kNoVoice when it cannot sound (no clip, an empty clip,
  // no free channel on the device).
  virtual VoiceId start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
  // Stopping a voice that has ended is harmless.
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume, bool muted) = 0;
  // True from the start until a one-shot has played through or the voice is stopped;
  // a muted voice is still sounding.
  virtual bool isSounding(VoiceId voice) const = 0;
  // Seconds into the clip (within the current pass of a loop); 0 for a voice that ended.
  virtual double position(VoiceId voice) const = 0;
};

// The output of the engine: a headless one unless a backend has installed its own.
AudioOutput& audioOutput(Engine& engine);

// What opening a sound device gave: the device, or why there is none.
struct OpenedAudioDevice {
  std::unique_ptr<AudioOutput> output;
  std::string whyNot;
};
// Opens a device, or says in its argument why it cannot; it must not touch the engine or the
// log, for it runs on a thread of its own.
using AudioDeviceOpener = std::function<std::unique_ptr<AudioOutput>(std::string& whyNot)>;

// For backends: installs the sound device that `open` gives (null when there is none) as the
// engine's output, unless an output is in place already. The device is opened off the main
// thread and taken by the output's first use. Without a device the engine keeps its headless
// output and the game runs silent; the log says so.
void installAudioDevice(Engine& engine, AudioDeviceOpener open);

}  // namespace engine

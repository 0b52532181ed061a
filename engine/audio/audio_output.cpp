/*
 * Finds the engine's sound output, or makes one on demand: the first request without one installs
 * a headless output, which then blocks a later device.
 */
#include "engine/audio/audio_output.h"

#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

AudioOutput& audioOutput(Engine& engine) {
  if (auto* output = engine.find<AudioOutput>()) return *output;
  return engine.install<AudioOutput>(std::make_unique<HeadlessAudioOutput>(engine.time()));
}

void installAudioDevice(Engine& engine, const std::function<std::unique_ptr<AudioOutput>()>& open) {
  // Checked before `open` is called, so a refused device is never opened.
  if (engine.find<AudioOutput>()) {
    Log::warning("audio: an output is already in place; the sound device is not opened");
    return;
  }
  if (auto device = open())
    engine.install<AudioOutput>(std::move(device));
  else
    Log::warning("audio: the game runs silent");
}

}  // namespace engine

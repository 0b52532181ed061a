#include "engine/audio/audio_output.h"

#include "engine/audio/headless_audio.h"
#include "engine/engine.h"

namespace engine {

AudioOutput& audioOutput(Engine& engine) {
  if (auto* output = engine.find<AudioOutput>()) return *output;
  return engine.install<AudioOutput>(std::make_unique<HeadlessAudioOutput>(engine.time()));
}

}  // namespace engine

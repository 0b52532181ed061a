#include "engine/audio/audio_output.h"

#include <exception>
#include <future>

#include "engine/audio/headless_audio.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

// A sound device being opened off the main thread: a sound system can take a tenth of a
// second to answer, or to say there is no device, which no frame needs to wait for. The first
// use of the output takes the device; by then it is long open.
struct OpeningAudioDevice final : Service {
  std::future<OpenedAudioDevice> device;
};

void installOpened(Engine& engine, OpenedAudioDevice opened) {
  if (opened.output) {
    engine.install<AudioOutput>(std::move(opened.output));
    return;
  }
  Log::warning("audio: " + opened.whyNot);
  Log::warning("audio: the game runs silent");
}

OpenedAudioDevice openNow(const AudioDeviceOpener& open) {
  OpenedAudioDevice opened;
  try {
    opened.output = open(opened.whyNot);
  } catch (const std::exception& e) {
    opened.whyNot = e.what();
  }
  return opened;
}

}  // namespace

AudioOutput& audioOutput(Engine& engine) {
  if (auto* output = engine.find<AudioOutput>()) return *output;
  if (auto* opening = engine.find<OpeningAudioDevice>(); opening && opening->device.valid()) {
    installOpened(engine, opening->device.get());
    if (auto* output = engine.find<AudioOutput>()) return *output;
  }
  return engine.install<AudioOutput>(std::make_unique<HeadlessAudioOutput>(engine.time()));
}

void installAudioDevice(Engine& engine, AudioDeviceOpener open) {
  if (engine.find<AudioOutput>() || engine.find<OpeningAudioDevice>()) {
    Log::warning("audio: an output is already in place; the sound device is not opened");
    return;
  }
#if defined(__EMSCRIPTEN__)
  installOpened(engine, openNow(open));  // a page's one thread
#else
  engine.install(std::make_unique<OpeningAudioDevice>()).device =
      std::async(std::launch::async, [open = std::move(open)] { return openNow(open); });
#endif
}

}  // namespace engine

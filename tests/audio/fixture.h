#pragma once
// Audio tests run on the headless output: a fresh engine per test on the virtual clock,
// whose real time is what the output's voices run on.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/headless_audio.h"
#include "tests/core/fixture.h"

// A 440 Hz tone of `seconds`, named like an asset under "Audio/SFX/".
inline std::shared_ptr<engine::AudioClip> tone(const std::string& name, double seconds, int rate = 22050) {
  engine::Wav wav;
  wav.sampleRate = rate;
  wav.channels = 1;
  const auto frames = std::size_t(std::lround(seconds * rate));
  for (std::size_t i = 0; i < frames; ++i)
    wav.samples.push_back(std::int16_t(8000 * std::sin(2 * M_PI * 440.0 * double(i) / rate)));
  auto clip = std::make_shared<engine::AudioClip>(std::move(wav));
  clip->path = "Audio/SFX/" + name;
  return clip;
}

class AudioTest : public CoreTest {
 protected:
  engine::HeadlessAudioOutput& output() {
    return dynamic_cast<engine::HeadlessAudioOutput&>(engine::audioOutput(engine_));
  }
  double now() { return output().now(); }
  // Frames of 1/60 s for about `seconds` of real time.
  void run(double seconds) { engine_.advance(seconds); }
};

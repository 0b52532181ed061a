// A sound device opened off the main thread: nothing waits for it until the output is first
// used, which takes the device, or, without one, says why once and goes on silent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "engine/audio/audio_output.h"
#include "engine/audio/headless_audio.h"
#include "tests/audio/fixture.h"

namespace {

// Stands in for a device: it plays nothing and remembers the thread that opened it.
class FakeDevice final : public engine::AudioOutput {
 public:
  engine::VoiceId start(std::shared_ptr<const engine::AudioClip>, const engine::VoiceSettings&) override { return 1; }
  void stop(engine::VoiceId) override {}
  void setVolume(engine::VoiceId, float, bool) override {}
  bool isSounding(engine::VoiceId) const override { return false; }
  double position(engine::VoiceId) const override { return 0; }
  std::thread::id openedOn = std::this_thread::get_id();
};

using AudioDeviceTest = AudioTest;

TEST_F(AudioDeviceTest, TheDeviceOpensOffTheMainThreadAndTheFirstUseTakesIt) {
  engine::installAudioDevice(engine_, [](std::string&) { return std::make_unique<FakeDevice>(); });
  auto* device = dynamic_cast<FakeDevice*>(&engine::audioOutput(engine_));
  ASSERT_NE(device, nullptr);
  EXPECT_NE(device->openedOn, std::this_thread::get_id());
  EXPECT_EQ(&engine::audioOutput(engine_), device) << "taken once, then kept";
  engine::installAudioDevice(engine_, [](std::string&) { return std::make_unique<FakeDevice>(); });
  EXPECT_TRUE(engine::Log::contains("already in place", engine::LogLevel::Warning));
}

TEST_F(AudioDeviceTest, WithoutADeviceTheFirstUseSaysWhyOnceAndTheGameRunsSilent) {
  engine::installAudioDevice(engine_, [](std::string& whyNot) -> std::unique_ptr<engine::AudioOutput> {
    whyNot = "no sound card";
    return nullptr;
  });
  EXPECT_TRUE(engine::Log::entries().empty()) << "the opening thread logs nothing";
  EXPECT_NE(dynamic_cast<engine::HeadlessAudioOutput*>(&engine::audioOutput(engine_)), nullptr);
  engine::audioOutput(engine_);
  EXPECT_EQ(logCount("audio: no sound card"), 1u);
  EXPECT_EQ(logCount("audio: the game runs silent"), 1u);
}

}  // namespace

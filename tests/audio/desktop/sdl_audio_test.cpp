// The desktop sound device, run on SDL's file-writing driver: what the mixer wrote is read
// back and measured. Each case takes about a second of real time, as the driver plays at
// the device's pace.
#include "engine/backends/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <unistd.h>

#include "engine/engine.h"
#include "tests/audio/fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kTone = 8000;  // amplitude of the test tones
constexpr double kMaster = engine::SdlAudioOutput::kMasterGain;  // the device's headroom

// 440 Hz whose amplitude climbs from 0 to `top` over the clip: where a voice is in the clip
// shows in how loud it is.
std::shared_ptr<engine::AudioClip> ramp(double seconds, int top) {
  engine::Wav wav{22050, 1, {}};
  const auto frames = std::size_t(seconds * wav.sampleRate);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = double(i) / double(frames);
    wav.samples.push_back(std::int16_t(top * t * std::sin(2 * M_PI * 440.0 * double(i) / wav.sampleRate)));
  }
  auto clip = std::make_shared<engine::AudioClip>(std::move(wav));
  clip->path = "Audio/SFX/Ramp";
  return clip;
}

// Loudest sample of each 10 ms block of what the device wrote (16-bit, interleaved).
std::vector<int> blockPeaks(const std::vector<std::int16_t>& samples, int rate, int channels) {
  const auto block = std::size_t(rate / 100 * channels);
  std::vector<int> peaks;
  for (std::size_t at = 0; at + block <= samples.size(); at += block) {
    int peak = 0;
    for (std::size_t i = at; i < at + block; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    peaks.push_back(peak);
  }
  return peaks;
}

// Runs of blocks that are sounding (louder than `floor`): [first, end).
std::vector<std::pair<std::size_t, std::size_t>> soundingRuns(const std::vector<int>& peaks, int floor) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    if (peaks[i] <= floor) continue;
    if (runs.empty() || runs.back().second != i) runs.push_back({i, i + 1});
    else runs.back().second = i + 1;
  }
  return runs;
}

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setEcho(false);
    file_ = fs::temp_directory_path() / ("sdl_audio_test_" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    output_ = engine::SdlAudioOutput::open();
    ASSERT_TRUE(output_) << "the file-writing sound driver did not open";
  }
  void TearDown() override {
    output_.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::error_code ignored;
    fs::remove(file_, ignored);
    engine::Log::setEcho(true);
  }

  // Closes the device and reads back everything it wrote.
  std::vector<std::int16_t> written() {
    output_.reset();
    std::ifstream in(file_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }

  fs::path file_;
  std::unique_ptr<engine::SdlAudioOutput> output_;
  // The file holds what the device was opened for: SDL converts to it.
  int rate_ = engine::SdlAudioOutput::kRate;
  int channels_ = engine::VoiceMixer::kChannels;
};

TEST_F(SdlAudioTest, OneShotsOverlapInsteadOfCuttingEachOtherOff) {
  auto beep = tone("Beep", 0.4);
  const engine::VoiceId first = output_->start(beep, {});
  const engine::VoiceId second = output_->start(beep, {});
  EXPECT_TRUE(output_->isSounding(first));
  EXPECT_TRUE(output_->isSounding(second));
  std::this_thread::sleep_for(600ms);
  EXPECT_FALSE(output_->isSounding(first)) << "a one-shot ends by itself";
  EXPECT_FALSE(output_->isSounding(second));

  const auto peaks = blockPeaks(written(), rate_, channels_);
  const int loudest = *std::max_element(peaks.begin(), peaks.end());
  EXPECT_GT(loudest, 1.7 * kTone * kMaster) << "the two sounded together";
  EXPECT_LT(loudest, 2.1 * kTone * kMaster);
  const auto runs = soundingRuns(peaks, 50);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_NEAR(double(runs[0].second - runs[0].first), 40.0, 4.0) << "each played its 0.4 s";
}

TEST_F(SdlAudioTest, AMutedLoopRunsOnSilentlyAndResumesWhereItHasGot) {
  const auto clip = ramp(2.0, 16000);
  const engine::VoiceId music = output_->start(clip, {1.f, false, true});
  std::this_thread::sleep_for(250ms);
  output_->setVolume(music, 1.f, true);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(output_->isSounding(music));
  EXPECT_NEAR(output_->position(music), 0.75, 0.1);
  output_->setVolume(music, 1.f, false);
  std::this_thread::sleep_for(250ms);

  const auto peaks = blockPeaks(written(), rate_, channels_);
  const auto runs = soundingRuns(peaks, 50);
  ASSERT_EQ(runs.size(), 2u) << "heard, silent while muted, heard again";
  EXPECT_NEAR(double(runs[1].first - runs[0].second), 50.0, 10.0) << "silent for the 0.5 s of the mute";
  // The ramp is three times as loud at 0.75 s as at 0.25 s; resuming from the mute point
  // would come back at the quieter level.
  const int beforeMute = *std::max_element(peaks.begin() + long(runs[0].second) - 3, peaks.begin() + long(runs[0].second));
  const int afterMute = *std::max_element(peaks.begin() + long(runs[1].first), peaks.begin() + long(runs[1].first) + 3);
  EXPECT_GT(afterMute, 2 * beforeMute);
  EXPECT_NEAR(afterMute, 16000 * 0.375 * kMaster, 16000 * 0.1 * kMaster);
}

TEST_F(SdlAudioTest, ALoopGoesOnPastItsEndUntilStopped) {
  auto blip = tone("Blip", 0.1);
  const engine::VoiceId loop = output_->start(blip, {0.5f, false, true});
  const engine::VoiceId once = output_->start(blip, {0.5f, false, false});
  std::this_thread::sleep_for(350ms);
  EXPECT_TRUE(output_->isSounding(loop));
  EXPECT_FALSE(output_->isSounding(once));
  EXPECT_LT(output_->position(loop), 0.1);
  output_->stop(loop);
  EXPECT_FALSE(output_->isSounding(loop));
  EXPECT_EQ(output_->position(loop), 0.0);
  output_->stop(loop);  // again: harmless
}

TEST_F(SdlAudioTest, ManyVoicesSoundTogetherUpToALimit) {
  auto beep = tone("Beep", 1.0);
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < engine::VoiceMixer::kMaxVoices + 2; ++i) voices.push_back(output_->start(beep, {0.01f}));
  EXPECT_EQ(output_->soundingVoices(), engine::VoiceMixer::kMaxVoices);
  for (int i = 0; i < engine::VoiceMixer::kMaxVoices; ++i) EXPECT_TRUE(output_->isSounding(voices[std::size_t(i)]));
  EXPECT_EQ(voices.back(), engine::kNoVoice) << "beyond the limit a voice is dropped";
  EXPECT_TRUE(engine::Log::contains("voices are busy", engine::LogLevel::Warning));
}

TEST_F(SdlAudioTest, AReusedChannelDoesNotAnswerForItsOldVoice) {
  auto blip = tone("Blip", 0.05);
  const engine::VoiceId old = output_->start(blip, {});
  std::this_thread::sleep_for(200ms);
  const engine::VoiceId fresh = output_->start(tone("Beep", 1.0), {});
  output_->stop(old);
  output_->setVolume(old, 0.f, true);
  EXPECT_TRUE(output_->isSounding(fresh));
  EXPECT_FALSE(output_->isSounding(old));
}

TEST_F(SdlAudioTest, InstallPutsTheDeviceInPlaceOfTheHeadlessOutput) {
  output_.reset();  // one device at a time
  engine::Engine engine;
  engine::installSdlAudio(engine);
  EXPECT_NE(dynamic_cast<engine::SdlAudioOutput*>(&engine::audioOutput(engine)), nullptr);
  engine::installSdlAudio(engine);
  EXPECT_TRUE(engine::Log::contains("already in place", engine::LogLevel::Warning));
}

}  // namespace

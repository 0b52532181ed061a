// The desktop sound device, run on SDL's file-writing driver: what the mixer wrote is read
// back and measured. Time is the device's own clock (the frames it has taken), never the wall
// clock: a machine under load only makes a case slower. Each case takes about a second of real
// time, as the driver plays at the device's pace.
#include "engine/backends/desktop/sdl_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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

  // The frames the device has taken, before and after `act`: whatever `act` changed took effect
  // at a frame within the span.
  struct Span {
    std::uint64_t first, last;
  };
  template <class Act>
  Span during(Act&& act) {
    const std::uint64_t first = output_->framesPlayed();
    act();
    return {first, output_->framesPlayed()};
  }
  // Waits until the device has played `seconds` past frame `from`. The bound on real time is
  // only there so that a device that stopped fails the case instead of hanging it.
  void playUntil(std::uint64_t from, double seconds) {
    const auto until = from + std::uint64_t(seconds * rate_);
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (output_->framesPlayed() < until) {
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the device stopped taking frames";
      std::this_thread::sleep_for(2ms);
    }
  }
  double seconds(std::uint64_t frames) const { return double(frames) / rate_; }

  fs::path file_;
  std::unique_ptr<engine::SdlAudioOutput> output_;
  // The file holds what the device was opened for: SDL converts to it.
  int rate_ = engine::SdlAudioOutput::kRate;
  int channels_ = engine::VoiceMixer::kChannels;
};

TEST_F(SdlAudioTest, OneShotsOverlapInsteadOfCuttingEachOtherOff) {
  auto beep = tone("Beep", 0.4);
  engine::VoiceId first = engine::kNoVoice, second = engine::kNoVoice;
  const Span started = during([&] {
    first = output_->start(beep, {});
    second = output_->start(beep, {});
  });
  EXPECT_TRUE(output_->isSounding(first));
  EXPECT_TRUE(output_->isSounding(second));
  playUntil(started.last, 0.6);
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

// Where a looping voice of `length` seconds is after between `low` and `high` seconds of play.
bool loopedWithin(double position, double low, double high, double length) {
  constexpr double kFrame = 1.0 / engine::SdlAudioOutput::kRate;
  if (high - low >= length) return true;
  const double from = std::fmod(low, length), to = std::fmod(high, length);
  return from <= to ? position >= from - kFrame && position <= to + kFrame
                    : position >= from - kFrame || position <= to + kFrame;
}

TEST_F(SdlAudioTest, AMutedLoopRunsOnSilentlyAndResumesWhereItHasGot) {
  constexpr double kLength = 2.0;
  constexpr int kTop = 16000;
  const auto clip = ramp(kLength, kTop);
  engine::VoiceId music = engine::kNoVoice;
  const Span started = during([&] { music = output_->start(clip, {1.f, false, true}); });
  playUntil(started.last, 0.25);
  const Span muted = during([&] { output_->setVolume(music, 1.f, true); });
  playUntil(muted.last, 0.5);
  double position = 0;
  const Span asked = during([&] { position = output_->position(music); });
  EXPECT_TRUE(output_->isSounding(music));
  EXPECT_TRUE(loopedWithin(position, seconds(asked.first - started.last), seconds(asked.last - started.first), kLength))
      << position << " s into the loop; the device has played " << seconds(asked.first - started.last) << " s of it";
  const Span unmuted = during([&] { output_->setVolume(music, 1.f, false); });
  playUntil(unmuted.last, 0.25);

  const auto peaks = blockPeaks(written(), rate_, channels_);
  const auto runs = soundingRuns(peaks, 50);
  ASSERT_EQ(runs.size(), 2u) << "heard, silent while muted, heard again";
  const double block = 0.01;  // each peak covers 10 ms
  const double silent = double(runs[1].first - runs[0].second) * block;
  EXPECT_GE(silent, seconds(unmuted.first - muted.last) - 2 * block) << "silent for as long as the mute";
  EXPECT_LE(silent, seconds(unmuted.last - muted.first) + 2 * block);
  // The ramp's loudness tells where the voice is. Coming back, it is where it has got by then,
  // not where it was muted: at least half a second further up the ramp.
  const auto level = [&](std::uint64_t played) {
    return kTop * kMaster * seconds(played) / kLength;
  };
  const int afterMute = *std::max_element(peaks.begin() + long(runs[1].first), peaks.begin() + long(runs[1].first) + 3);
  const double tolerance = kTop * kMaster * 0.05;
  if (seconds(unmuted.last - started.first) < kLength) {
    EXPECT_GE(afterMute, level(unmuted.first - started.last) - tolerance);
    EXPECT_LE(afterMute, level(unmuted.last - started.first) + tolerance);
  }
}

TEST_F(SdlAudioTest, ALoopGoesOnPastItsEndUntilStopped) {
  auto blip = tone("Blip", 0.1);
  engine::VoiceId loop = engine::kNoVoice, once = engine::kNoVoice;
  const Span started = during([&] {
    loop = output_->start(blip, {0.5f, false, true});
    once = output_->start(blip, {0.5f, false, false});
  });
  playUntil(started.last, 0.35);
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
  engine::VoiceId old = engine::kNoVoice;
  const Span started = during([&] { old = output_->start(blip, {}); });
  playUntil(started.last, 0.2);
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

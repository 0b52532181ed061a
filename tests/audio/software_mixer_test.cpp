// Our own mixing of the game's clips for devices that only ask for samples.
#include "engine/audio/software_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {

using engine::SoftwareMixer;
using engine::VoiceSettings;

// `samples` are interleaved, so a stereo clip takes them in left, right pairs. The rates used here
// are tiny on purpose: at 100 frames a second, one frame is 0.01 s and positions can be worked out
// by hand.
std::shared_ptr<const engine::AudioClip> clip(int rate, int channels, std::vector<std::int16_t> samples) {
  engine::Wav wav;
  wav.sampleRate = rate;
  wav.channels = channels;
  wav.samples = std::move(samples);
  return std::make_shared<engine::AudioClip>(std::move(wav));
}

// Two samples make one frame, left first, so index 0 of the result is the left side of the first
// frame. Each call moves the voices on, and the next call carries on from there.
std::vector<std::int16_t> mixFrames(SoftwareMixer& mixer, std::size_t frames) {
  std::vector<std::int16_t> out(frames * 2, 1234);  // not silence: mix() must overwrite it
  mixer.mix(out);
  return out;
}

TEST(SoftwareMixer, MonoSoundsOnBothSidesAndAOneShotEndsWithItsClip) {
  SoftwareMixer mixer(100);
  const auto voice = mixer.start(clip(100, 1, {100, 200, 300}), {});
  // The clip fills three of the five frames. The voice ends inside the buffer and the rest must be
  // zeros, after which its id reads as not sounding, at position 0.
  EXPECT_EQ(mixFrames(mixer, 5), (std::vector<std::int16_t>{100, 100, 200, 200, 300, 300, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.isSounding(voice));
  EXPECT_EQ(mixer.position(voice), 0);
}

TEST(SoftwareMixer, StereoKeepsItsSidesAndALoopWrapsWithoutAGap) {
  SoftwareMixer mixer(100);
  const auto voice = mixer.start(clip(100, 2, {1, -1, 2, -2}), {.loop = true});
  EXPECT_EQ(mixFrames(mixer, 5), (std::vector<std::int16_t>{1, -1, 2, -2, 1, -1, 2, -2, 1, -1}));
  EXPECT_TRUE(mixer.isSounding(voice));
  EXPECT_DOUBLE_EQ(mixer.position(voice), 0.01);  // a frame into its third pass
}

TEST(SoftwareMixer, AClipAtAnotherRateIsResampledBetweenItsFrames) {
  SoftwareMixer mixer(200);  // twice the clip's rate: every other frame lies halfway
  mixer.start(clip(100, 1, {0, 100, 200}), {});
  // Each output frame advances half a clip frame: 0, 0.5, 1, 1.5, 2, 2.5. The last lies between
  // 200 and the silence after the clip, which gives 100.
  EXPECT_EQ(mixFrames(mixer, 6), (std::vector<std::int16_t>{0, 0, 50, 50, 100, 100, 150, 150, 200, 200, 100, 100}));
}

TEST(SoftwareMixer, VoicesAddUpAndClipAtTheLimitsInsteadOfWrapping) {
  struct Case {
    std::int16_t a, b, sum;
  };
  // The sums 60000 and -60000 do not fit 16 bits and must stop at the nearest limit, and the two
  // limits differ by one in size. The last pair cancels out exactly.
  const Case cases[] = {{1000, 2000, 3000}, {30000, 30000, 32767}, {-30000, -30000, -32768}, {30000, -30000, 0}};
  for (const Case& c : cases) {
    SoftwareMixer mixer(100);
    mixer.start(clip(100, 1, {c.a}), {});
    mixer.start(clip(100, 1, {c.b}), {});
    EXPECT_EQ(mixFrames(mixer, 1)[0], c.sum) << c.a << " + " << c.b;
  }
}

TEST(SoftwareMixer, VolumeAndMuteScaleAVoiceThatKeepsItsPlace) {
  SoftwareMixer mixer(100);
  // Four frames, of which the test mixes three before stopping. The fourth is still unplayed, so
  // the final zero comes from stop() and not from the clip running out.
  const auto voice = mixer.start(clip(100, 1, {1000, 1000, 1000, 1000}), {.volume = 0.5f});
  EXPECT_EQ(mixFrames(mixer, 1)[0], 500);
  mixer.setVolume(voice, 1.f, true);
  EXPECT_EQ(mixFrames(mixer, 1)[0], 0);
  EXPECT_DOUBLE_EQ(mixer.position(voice), 0.02);  // muted, it ran on
  mixer.setVolume(voice, 2.f, false);  // beyond 1 is 1
  EXPECT_EQ(mixFrames(mixer, 1)[0], 1000);
  mixer.stop(voice);
  EXPECT_FALSE(mixer.isSounding(voice));
  EXPECT_EQ(mixFrames(mixer, 1)[0], 0);
}

TEST(SoftwareMixer, RefusesWhatCannotSoundAndVoicesBeyondItsLimit) {
  SoftwareMixer mixer(100);
  // Refused in turn: no clip, a clip without frames, and a clip whose rate is zero.
  EXPECT_EQ(mixer.start(nullptr, {}), engine::kNoVoice);
  EXPECT_EQ(mixer.start(clip(100, 1, {}), {}), engine::kNoVoice);
  EXPECT_EQ(mixer.start(clip(0, 1, {1}), {}), engine::kNoVoice);
  const auto loop = clip(100, 1, {1});
  for (std::size_t i = 0; i < SoftwareMixer::kMaxVoices; ++i) ASSERT_NE(mixer.start(loop, {.loop = true}), engine::kNoVoice);
  EXPECT_EQ(mixer.start(loop, {}), engine::kNoVoice);
  // Every loop adds 1 to each frame, so the mixed value counts the voices: the full number sounds,
  // and the refused one added nothing.
  EXPECT_EQ(mixFrames(mixer, 1)[0], static_cast<std::int16_t>(SoftwareMixer::kMaxVoices));
}

}  // namespace

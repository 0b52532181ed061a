// The mixer a sound device pulls from: conversion to its format, then what each stretch of
// the mix holds as voices start, overlap, loop, mute and end.
#include "engine/audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

TEST(ToMixerFormat, GivesStereoAtTheMixersRate) {
  struct Case {
    const char* name;
    int inRate;
    int inChannels;
    Samples in;
    int rate;
    Samples expected;  // stereo at `rate`
  };
  // At half the rate, two frames become four, read at 0, 0.5, 1 and 1.5. At twice the rate, four
  // frames become two, read at 0 and 2, with the skipped frames left out and not averaged in.
  const std::vector<Case> cases{
      {"mono goes to both sides", 1000, 1, {100, -200}, 1000, {100, 100, -200, -200}},
      {"stereo at the rate stays as it is", 1000, 2, {1, 2, 3, 4}, 1000, {1, 2, 3, 4}},
      // Between two frames the value is interpolated; past the last it holds the last.
      {"half the rate is interpolated", 500, 1, {0, 1000}, 1000, {0, 0, 500, 500, 1000, 1000, 1000, 1000}},
      {"twice the rate takes every other frame", 2000, 2, {1, -1, 2, -2, 3, -3, 4, -4}, 1000, {1, -1, 3, -3}},
      {"nothing stays nothing", 500, 1, {}, 1000, {}},
      {"a sound with no rate gives nothing", 0, 1, {1, 2}, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Wav in;
    in.sampleRate = c.inRate;
    in.channels = c.inChannels;
    in.samples = c.in;
    const engine::Wav out = engine::toMixerFormat(in, c.rate);
    // Rate and channels are checked for the empty results too: a sound that converts to nothing is
    // still labelled with the mixer's format.
    EXPECT_EQ(out.sampleRate, c.rate);
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.samples, c.expected);
  }
}

// One frame lasts a millisecond, so a position after n frames is n / kRate seconds.
constexpr int kRate = 1000;

// A stereo sound at the mixer's rate whose frames are `values`, both sides alike.
std::shared_ptr<const engine::Wav> sound(const Samples& values) {
  engine::Wav wav{kRate, 2, {}};
  // Each value goes in twice, so {1, 2} is stored as 1, 1, 2, 2 and the number of frames equals
  // the number of values.
  for (std::int16_t v : values) wav.samples.insert(wav.samples.end(), {v, v});
  return std::make_shared<const engine::Wav>(std::move(wav));
}

// A level that never changes makes the expected sum independent of how far each voice has got.
std::shared_ptr<const engine::Wav> constant(std::int16_t value, std::size_t frames) {
  return sound(Samples(frames, value));
}

// GoogleTest builds a new fixture for each test, so every test begins with an empty mixer. Mixing
// moves the voices on, which makes successive next() calls read consecutive stretches of the same
// mix.
class VoiceMixerTest : public ::testing::Test {
 protected:
  // The left side of the next `frames` frames of the mix, after checking the right matches.
  Samples next(std::size_t frames) {
    Samples out(frames * 2, std::int16_t(12345));  // stale bytes the mix must overwrite
    mixer.mix(out);
    // Only the left side is returned, so sounds whose sides differ cannot go through this helper;
    // the stereo test mixes into its own buffer.
    Samples left;
    for (std::size_t i = 0; i < frames; ++i) {
      EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "frame " << i;
      left.push_back(out[2 * i]);
    }
    return left;
  }

  // A master gain of 1 lets sample values through unscaled, so expectations can be written as the
  // plain sums.
  engine::VoiceMixer mixer{kRate, 1.f};
};

TEST_F(VoiceMixerTest, VoicesAddUpScaledByTheirVolumeAndTheMaster) {
  // The master gain is given at construction, so this test needs a mixer of its own beside the
  // fixture's.
  engine::VoiceMixer halved{kRate, 0.5f};
  halved.start(constant(1000, 10), {0.5f});
  halved.start(constant(-400, 10), {1.f});
  Samples out(4);
  halved.mix(out);
  EXPECT_EQ(out, (Samples{50, 50, 50, 50})) << "(1000 × 0.5 − 400) × 0.5";
}

TEST_F(VoiceMixerTest, StereoKeepsItsSidesApartAndAVolumeAboveOneCountsAsOne) {
  // The sides have opposite signs, so swapping or blending them would show. A volume of 2 taken
  // literally would double every value.
  mixer.start(std::make_shared<const engine::Wav>(engine::Wav{kRate, 2, {1000, -1000, 2000, -2000}}), {2.f});
  Samples out(4);
  mixer.mix(out);
  EXPECT_EQ(out, (Samples{1000, -1000, 2000, -2000}));
}

TEST_F(VoiceMixerTest, ALoudSumSaturatesInsteadOfWrappingRound) {
  mixer.start(constant(30000, 4), {});
  mixer.start(constant(30000, 4), {});
  // The braces make a vector holding the single value 32767; parentheses would make one of that
  // many zeros.
  EXPECT_EQ(next(1), Samples{32767});
  // The two positive voices still have three frames left and add 60000. Four negative ones bring
  // the sum to 60000 - 120000 = -60000, below the lower limit; two would only cancel to 0.
  mixer.start(constant(-30000, 4), {});
  mixer.start(constant(-30000, 4), {});
  mixer.start(constant(-30000, 4), {});
  mixer.start(constant(-30000, 4), {});
  EXPECT_EQ(next(1), Samples{-32768});
}

TEST_F(VoiceMixerTest, AOneShotEndsWithinABufferAndLeavesSilence) {
  const engine::VoiceId once = mixer.start(sound({1, 2, 3}), {});
  EXPECT_TRUE(mixer.isSounding(once));
  // The sound runs out after three of the five frames, and the rest of the same buffer must be
  // zeroed, not left with its old content.
  EXPECT_EQ(next(5), (Samples{1, 2, 3, 0, 0}));
  EXPECT_FALSE(mixer.isSounding(once));
  EXPECT_EQ(mixer.position(once), 0.0);
  EXPECT_EQ(next(2), (Samples{0, 0}));
}

TEST_F(VoiceMixerTest, ALoopRunsStraightOnFromItsStartUntilStopped) {
  const engine::VoiceId loop = mixer.start(sound({1, 2, 3}), {1.f, false, true});
  // Seven frames are two whole passes of three and one frame more, which is why the position below
  // is a single frame.
  EXPECT_EQ(next(7), (Samples{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_TRUE(mixer.isSounding(loop));
  EXPECT_DOUBLE_EQ(mixer.position(loop), 1.0 / kRate) << "within the current pass";
  mixer.stop(loop);
  EXPECT_FALSE(mixer.isSounding(loop));
  // stop() takes effect at once: had the pass been allowed to finish, these two frames would be 2
  // and 3.
  EXPECT_EQ(next(2), (Samples{0, 0}));
  mixer.stop(loop);  // again: harmless
}

TEST_F(VoiceMixerTest, AMutedVoiceRunsOnSilentlyAndIsHeardAgainFromWhereItGot) {
  // The settings are volume, muted, loop: this voice starts out muted and plays once.
  const engine::VoiceId voice = mixer.start(sound({1, 2, 3, 4, 5, 6}), {1.f, true, false});
  EXPECT_EQ(next(2), (Samples{0, 0}));
  EXPECT_TRUE(mixer.isSounding(voice));
  EXPECT_DOUBLE_EQ(mixer.position(voice), 2.0 / kRate);
  mixer.setVolume(voice, 1.f, false);
  // Frames 1 and 2 went by unheard, so unmuting continues at 3. A mute that paused the voice would
  // give 1 and 2 here.
  EXPECT_EQ(next(2), (Samples{3, 4}));
  mixer.setVolume(voice, 0.5f, false);
  // Half of 5 is 2.5, which must come out as 3; cutting off the fraction would give 2.
  EXPECT_EQ(next(2), (Samples{3, 3})) << "5 and 6 at half volume, rounded";
}

TEST_F(VoiceMixerTest, VoicesBeyondTheLimitAreRefusedAndAnEndedOneFreesItsPlace) {
  std::vector<engine::VoiceId> voices;
  // Each voice adds 1 and lasts 100 frames, far longer than the test mixes, so none ends by itself
  // and the mixed value counts those that are heard.
  for (int i = 0; i < engine::VoiceMixer::kMaxVoices; ++i) voices.push_back(mixer.start(constant(1, 100), {}));
  EXPECT_EQ(mixer.soundingVoices(), engine::VoiceMixer::kMaxVoices);
  EXPECT_EQ(mixer.start(constant(1, 100), {}), engine::kNoVoice);

  mixer.stop(voices.front());
  const engine::VoiceId fresh = mixer.start(constant(1, 100), {});
  EXPECT_NE(fresh, engine::kNoVoice);
  EXPECT_FALSE(mixer.isSounding(voices.front())) << "a freed place does not answer for its old voice";
  mixer.setVolume(voices.front(), 0.f, true);
  // The remaining voices and the new one add up to the full number again. Had the stale id reached
  // the new voice, the sum would be one lower.
  EXPECT_EQ(next(1), Samples{engine::VoiceMixer::kMaxVoices}) << "the new voice was not muted through the old id";
}

TEST_F(VoiceMixerTest, ASoundNotInTheMixersFormatIsRefused) {
  EXPECT_EQ(mixer.start(nullptr, {}), engine::kNoVoice);
  // One property is wrong at a time: here the channels, on the next line the rate, then the
  // length. Sounds in another format have to pass through toMixerFormat() before they can start.
  EXPECT_EQ(mixer.start(std::make_shared<const engine::Wav>(engine::Wav{kRate, 1, {1, 2}}), {}), engine::kNoVoice);
  EXPECT_EQ(mixer.start(std::make_shared<const engine::Wav>(engine::Wav{kRate * 2, 2, {1, 2}}), {}), engine::kNoVoice);
  EXPECT_EQ(mixer.start(sound({}), {}), engine::kNoVoice);
  // A refused sound must not use up a place.
  EXPECT_EQ(mixer.soundingVoices(), 0);
}

}  // namespace

// Audio players on the headless output: what sounds, for how long, and at what level.
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/scene.h"
#include "tests/audio/fixture.h"

namespace {

// Plays short made-up tones through one player and reads the result from the recorded voices of
// the headless output. A player sounds in two ways: its own clip, which play() restarts and stop()
// ends, and overlapping one-shots, which run beside it and are counted apart. Volume, mute and
// deactivation act on both. Voices are listed in the order they started, which is how tests tell
// them apart, and run() moves the time on.
constexpr double kFrame = 1.0 / 60;

// Each test gets one player on an active object of the scene, with no clip set. Autoplay is off,
// so nothing sounds until the test asks for it.
class AudioPlayerTest : public AudioTest {
 protected:
  AudioPlayerTest() {
    holder = &scene().create("Speaker");
    player = &holder->add<engine::AudioPlayer>();
    player->autoplay = false;
  }

  engine::SceneObject* holder = nullptr;
  engine::AudioPlayer* player = nullptr;
  // The lengths matter to the sums in the tests: half a second for the one-shot, two seconds for
  // the player's own clip.
  std::shared_ptr<engine::AudioClip> beep = tone("Beep", 0.5);
  std::shared_ptr<engine::AudioClip> song = tone("Song", 2.0);
};

TEST_F(AudioPlayerTest, OneShotsOverlapAndEachPlaysThrough) {
  player->playOverlapping(beep);
  player->playOverlapping(beep);
  run(0.2);
  player->playOverlapping(beep);
  EXPECT_EQ(player->overlappingSounding(), 3u);
  EXPECT_FALSE(player->playing()) << "one-shots are not the player's own clip";
  // The third tone began at 0.2 and ends at 0.7, so by 1.2 seconds all have run out.
  run(1.0);
  EXPECT_EQ(player->overlappingSounding(), 0u);

  const auto& voices = output().voices();
  ASSERT_EQ(voices.size(), 3u);
  for (const auto& voice : voices) {
    EXPECT_TRUE(voice.playedThrough()) << voice.id;
    EXPECT_EQ(voice.clip, "Beep");
    EXPECT_FALSE(voice.loop);
  }
  EXPECT_EQ(voices[0].startedAt, voices[1].startedAt);
  EXPECT_NEAR(voices[2].startedAt - voices[0].startedAt, 0.2, kFrame);
  // While the third began, the first two were still sounding.
  EXPECT_TRUE(voices[0].audibleAt(voices[2].startedAt));
}

TEST_F(AudioPlayerTest, PlayRestartsTheClipAndLeavesOneShotsAlone) {
  player->clip = song;
  player->play();
  player->playOverlapping(beep);
  run(0.3);
  player->play();
  EXPECT_NEAR(player->time(), 0.0, 1e-9);
  EXPECT_EQ(player->overlappingSounding(), 1u);

  // Voice 0 is the first pass of the song, 1 the one-shot and 2 the second pass: play() starts a
  // new voice and does not rewind the old one.
  const auto& voices = output().voices();
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_NEAR(voices[0].endsAt() - voices[0].startedAt, 0.3, kFrame) << "the first pass stops";
  EXPECT_TRUE(voices[2].soundingAt(now()));
}

TEST_F(AudioPlayerTest, ALoopRepeatsUntilStopped) {
  player->clip = beep;
  player->loop = true;
  player->play();
  run(1.7);
  EXPECT_TRUE(player->playing());
  // 1.7 seconds are three passes of 0.5 and 0.2 into the fourth.
  EXPECT_NEAR(player->time(), 0.2, 2 * kFrame);
  player->stop();
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(AudioPlayerTest, MuteSilencesWhatSoundsAndKeepsItsPlace) {
  player->clip = song;
  player->loop = true;
  player->play();
  player->playOverlapping(beep);
  run(0.25);
  player->setMute(true);
  EXPECT_TRUE(output().audibleNow().empty());
  EXPECT_TRUE(player->playing()) << "a muted player goes on silently";
  EXPECT_EQ(player->overlappingSounding(), 1u);

  player->playOverlapping(beep);  // started while muted: silent from its first sample
  EXPECT_FALSE(output().voices().back().audibleAt(now()));
  run(1.0);
  player->setMute(false);
  // 0.25 seconds heard and 1.0 muted.
  EXPECT_NEAR(player->time(), 1.25, 2 * kFrame) << "heard again from where it has got to";
  // Both one-shots ran out while muted, at 0.5 and 0.75 seconds, so only the song is left to hear.
  ASSERT_EQ(output().audibleNow().size(), 1u);
  EXPECT_EQ(output().audibleNow().front()->clip, "Song");
  EXPECT_TRUE(output().voices()[1].playedThrough()) << "muting does not stop a one-shot";
}

TEST_F(AudioPlayerTest, VolumeScalesEverythingThePlayerSounds) {
  player->clip = song;
  player->play();
  player->playOverlapping(beep, 0.5f);
  player->setVolume(0.8f);
  const auto& voices = output().voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].levelAt(now()).volume, 0.8f);
  // The one-shot's own 0.5 times the player's 0.8. The volume was set after both had started, so
  // it reaches voices already sounding.
  EXPECT_FLOAT_EQ(voices[1].levelAt(now()).volume, 0.4f);
  player->setVolume(0.f);
  EXPECT_TRUE(output().audibleNow().empty());
  player->setVolume(3.f);
  // Values above 1 are cut to 1.
  EXPECT_EQ(player->volume(), 1.f);
}

TEST_F(AudioPlayerTest, WithoutAClipNothingSounds) {
  player->play();
  player->playOverlapping(nullptr);
  // A clip without samples is turned down just like a null one: no voice is started for it.
  auto silent = std::make_shared<engine::AudioClip>(engine::Wav{22050, 1, {}});
  player->playOverlapping(silent);
  EXPECT_FALSE(player->playing());
  EXPECT_EQ(output().startedCount(), 0u);
}

TEST_F(AudioPlayerTest, DeactivatingStopsAllAndEnablingPlaysAgainFromTheStart) {
  player->clip = song;
  player->autoplay = true;
  player->play();
  player->playOverlapping(beep);
  run(0.5);
  holder->setActive(false);
  EXPECT_TRUE(output().audibleNow().empty());
  // The ended voices stay in the record, and no new one has been added.
  EXPECT_EQ(output().voices().size(), 2u);
  run(0.5);
  holder->setActive(true);
  EXPECT_TRUE(player->playing());
  // Autoplay starts the clip afresh when the object becomes active; the 0.5 seconds already played
  // are forgotten.
  EXPECT_EQ(player->time(), 0.0);
}

TEST_F(AudioPlayerTest, DestroyingTheObjectStopsItsSound) {
  player->clip = song;
  player->loop = true;
  player->play();
  scene().destroy(*holder);
  // The check comes after a frame has passed since the destruction.
  frame();
  EXPECT_TRUE(output().audibleNow().empty());
  // A loop left running would have no end, so a finite one shows that the voice was stopped.
  EXPECT_LT(output().voices().front().endsAt(), 1.0);
}

TEST_F(AudioPlayerTest, SoundRunsInRealTimeWhileGameTimeStands) {
  // Stops game time only; run() still moves real time on, and the 0.5 second tone ends within 0.6.
  time().timeScale = 0;
  player->playOverlapping(beep);
  run(0.6);
  EXPECT_EQ(player->overlappingSounding(), 0u);
  EXPECT_TRUE(output().voices().front().playedThrough());
}

TEST_F(AudioPlayerTest, ACopyTakesTheSettingsButSoundsNothing) {
  // The template's player is set up outside a scene, and the copy made from it in the scene must
  // bring the settings but not the request to play.
  assets().registerTemplate("Prefabs/Speaker", [this](engine::SceneObject& root) {
    auto& made = root.add<engine::AudioPlayer>();
    made.clip = song;
    made.loop = true;
    made.autoplay = false;
    made.setVolume(0.3f);
    made.play();  // outside any scene: there is nothing to sound on
  });
  auto speaker = assets().load<engine::Template>("Prefabs/Speaker");
  ASSERT_TRUE(speaker);
  EXPECT_EQ(output().startedCount(), 0u);

  auto& copy = *scene().createInstance(*speaker->root).get<engine::AudioPlayer>();
  EXPECT_FALSE(copy.playing());
  // The same clip object, shared and not duplicated.
  EXPECT_EQ(copy.clip, song);
  EXPECT_TRUE(copy.loop);
  EXPECT_FLOAT_EQ(copy.volume(), 0.3f);
  copy.play();
  EXPECT_TRUE(copy.playing());
}

TEST(HeadlessAudioOutput, ForgetsOldEndedVoicesSoALongRunStaysBounded) {
  engine::Engine engine;
  // The cast to a reference throws if the engine's output is not the headless one, so the test
  // cannot go on with a wrong type.
  auto& out = dynamic_cast<engine::HeadlessAudioOutput&>(engine::audioOutput(engine));
  // Shorter than a frame of about 0.017 seconds, so each batch of 100 has ended after one step.
  auto blip = tone("Blip", 0.005);
  std::size_t total = 0;
  while (total < engine::HeadlessAudioOutput::kKeptEnded + 500) {
    for (int j = 0; j < 100; ++j, ++total) out.start(blip, {});
    engine.step(1.0 / 60);
  }
  const engine::VoiceId live = out.start(blip, {});
  EXPECT_EQ(out.startedCount(), total + 1);
  // The extra one is the voice still sounding, which is kept whatever the limit on ended ones.
  EXPECT_LE(out.voices().size(), engine::HeadlessAudioOutput::kKeptEnded + 1);
  EXPECT_TRUE(out.isSounding(live));
  EXPECT_EQ(out.find(1), nullptr);
}

}  // namespace

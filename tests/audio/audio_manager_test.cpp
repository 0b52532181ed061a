// The game's sound manager over the headless output, with the committed clips.
#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/const.h"
#include "engine/audio/audio_player.h"
#include "engine/content_dir.h"
#include "engine/prefs/preference_service.h"
#include "engine/scene_object.h"
#include "gameplay/game_manager.h"
#include "testkit/temp_folder.h"
#include "testkit/wav_header.h"
#include "tests/audio/fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the sound manager frame by frame and checks it against the headless output, which records
// a voice for each sound started instead of playing it. A test usually chooses which files can be
// read, runs the preload to its end, asks for sounds or flips a switch, lets game time pass, and
// then looks at the voices, the players, the log and the stored record. The order matters: the
// file reader has to be set before the preload that uses it, and requests made before the preload
// do nothing.
constexpr double kFrame = 1.0 / 60;

// Clip names in the order of the SFX values, since tests index this table with them: SFX::TAPE
// gives BoxTape. A change in the enum's order has to be made here too.
const std::vector<std::string> kSlotNames = {"Accept",   "Upgrade",        "Coin",         "Decline",   "Win",
                                             "Lose",     "Random",         "GetSkin",      "GrabItem",  "Finish_Hole_01",
                                             "Finish_Cheer", "BoxClosed",  "BoxTape",      "ItemDrop",  "CartAppear"};

// Gives nullopt for a file that cannot be opened, which keeps it apart from an empty file, whose
// content is an empty string.
std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AudioManagerTest : public AudioTest {
 protected:
  // Dereferences the instance, so it must not be called once the manager's object has been
  // destroyed.
  AudioManager& manager() { return *AudioManager::Instance(); }
  GameManager& game() { return *GameManager::Instance(); }
  // The saved record as stored.
  static std::string stored() { return engine::preferences().readString(UserData::kKey); }

  // Files the asset store is not allowed to find, and the order and frame of every read.
  void hideFiles(std::set<std::string> names) {
    // A later call replaces the reader and its set of names, so hideFiles({}) makes the files
    // readable again. The names are copied into the reader, which lives on after this call.
    assets().setFileReader([this, names](const fs::path& file) -> std::optional<std::string> {
      // Noted before the check for hidden names, so an attempt to read a hidden clip counts as a
      // read too.
      if (file.extension() == ".wav") reads.push_back({file.stem().string(), time().frameNumber});
      if (names.count(file.stem().string())) return std::nullopt;
      return readFile(file);
    });
  }

  // Starts the preload and runs frames until it has ended. It may be called twice in a test, as a
  // second preload keeps the players.
  void preload() {
    auto handle = start(manager().Preload());
    runToEnd(handle);
    ASSERT_FALSE(handle.running()) << "the preload did not finish";
  }

  // Needs at least one voice started before, as back() on an empty list is undefined.
  const engine::VoiceRecord& lastVoice() { return output().voices().back(); }

  struct Read {
    std::string name;
    uint64_t frame;
  };
  // Adds up over the whole test; a second preload appends to the reads of the first.
  std::vector<Read> reads;
};

TEST_F(AudioManagerTest, PreloadFillsEverySlotWithItsClipOneAfterAnother) {
  hideFiles({});
  preload();
  const auto& slots = manager().sfxClips();
  // Checked before the loop, which uses the slot number as an index into kSlotNames.
  ASSERT_EQ(slots.size(), std::size_t(Const::TOTAL_SFX));
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ASSERT_TRUE(slots[i]) << "slot " << i;
    EXPECT_EQ(slots[i]->name(), kSlotNames[i]) << "slot " << i;
    EXPECT_EQ(slots[i]->path, Const::SFX_PATH + kSlotNames[i]);
  }
  ASSERT_EQ(manager().bgmClips().size(), 1u);
  ASSERT_TRUE(manager().bgmClips()[0]);
  EXPECT_EQ(manager().bgmClips()[0]->name(), "Supermarket");

  // In SFX order, the music last, each in a frame of its own: never two at once.
  ASSERT_EQ(reads.size(), kSlotNames.size() + 1);
  for (std::size_t i = 0; i < kSlotNames.size(); ++i) EXPECT_EQ(reads[i].name, kSlotNames[i]);
  EXPECT_EQ(reads.back().name, "Supermarket");
  // Strictly greater, so two reads in the same frame fail even when their order is right.
  for (std::size_t i = 1; i < reads.size(); ++i) EXPECT_GT(reads[i].frame, reads[i - 1].frame) << reads[i].name;

  EXPECT_EQ(output().startedCount(), 0u) << "the preload does not start the music";
}

TEST_F(AudioManagerTest, PreloadMakesTwoIdlePlayersOnTheManagersObject) {
  preload();
  auto players = manager().object().getAll<engine::AudioPlayer>();
  ASSERT_EQ(players.size(), 2u);
  // The order on the object is fixed as well: the effects player first, the music player second.
  EXPECT_EQ(players[0], manager().sfxPlayer().get());
  EXPECT_EQ(players[1], manager().bgmPlayer().get());
  for (auto* p : players) {
    EXPECT_FALSE(p->autoplay);
    EXPECT_FLOAT_EQ(p->volume(), 1.f);
    EXPECT_FALSE(p->mute());
  }

  preload();  // a second run keeps the players
  EXPECT_EQ(manager().object().getAll<engine::AudioPlayer>().size(), 2u);
}

TEST_F(AudioManagerTest, TwoEffectsInOneFrameAreBothHeardInFull) {
  preload();
  manager().PlaySFX(SFX::COIN);
  manager().PlaySFX(SFX::ACCEPT);
  // Read before a frame passes, so both voices must carry this very time as their start.
  const double started = now();
  run(0.1);
  EXPECT_EQ(output().audibleNow().size(), 2u);
  // Time for both clips to reach their end, which playedThrough below needs.
  run(1.0);
  const auto& voices = output().voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0].clip, "Coin");
  EXPECT_EQ(voices[1].clip, "Accept");
  for (const auto& v : voices) {
    EXPECT_EQ(v.startedAt, started);
    EXPECT_TRUE(v.playedThrough()) << v.clip;
    EXPECT_FLOAT_EQ(v.levels.front().volume, 1.f) << "one-shots at full volume";
  }
}

TEST_F(AudioManagerTest, MuteSoundSilencesAllAndUnmutingResumesTheMusicWhereItIs) {
  preload();
  manager().PlayBGM(BGM::BGM);
  run(2.0);
  // The effect is started late so that it is still sounding when the mute comes, 0.2 seconds on.
  manager().PlaySFX(SFX::WIN);
  run(0.2);
  ASSERT_EQ(output().audibleNow().size(), 2u);

  manager().MuteSound(true);
  EXPECT_TRUE(output().audibleNow().empty()) << "the music and the sounding effect fall silent";
  EXPECT_FALSE(game().Sound());
  EXPECT_NE(stored().find("\"sound\":false"), std::string::npos) << stored();
  manager().PlaySFX(SFX::COIN);
  // The voice is started all the same; muting takes away its sound, not the voice.
  EXPECT_FALSE(lastVoice().audibleAt(now())) << "a new effect is silent too";
  // Long enough for both effects to end, so that only the music is left to be heard after the
  // unmute.
  run(3.0);
  EXPECT_TRUE(manager().bgmPlayer()->playing());

  manager().MuteSound(false);
  EXPECT_TRUE(game().Sound());
  EXPECT_NE(stored().find("\"sound\":true"), std::string::npos) << stored();
  ASSERT_EQ(output().audibleNow().size(), 1u);
  EXPECT_EQ(output().audibleNow().front()->clip, "Supermarket");
  // The music's clock runs on while muted: 2.0 + 0.2 + 3.0 gives 5.2 seconds. Three frames, 0.05
  // seconds, are allowed for rounding to frames.
  EXPECT_NEAR(manager().bgmPlayer()->time(), 5.2, 3 * kFrame);
  // The first voice is still the music started at the top, and a looping voice has no end; a
  // restart on unmuting would have ended it.
  EXPECT_EQ(output().voices().front().endsAt(), std::numeric_limits<double>::infinity());
}

TEST_F(AudioManagerTest, PlayBgmLoopsAndRestartsFromTheBeginning) {
  preload();
  manager().PlayBGM(BGM::BGM);
  const double length = manager().bgmClips()[0]->length();
  // The clip has to be a long one, or the second run past its end would not mean a single loop.
  ASSERT_GE(length, 30.0);
  // One second past the end, so a looping track stands at 1.0 again.
  run(length + 1.0);
  EXPECT_TRUE(manager().bgmPlayer()->playing());
  EXPECT_NEAR(manager().bgmPlayer()->time(), 1.0, 3 * kFrame);

  manager().PlayBGM(BGM::BGM);
  // Exactly zero, because no frame has run since the restart.
  EXPECT_EQ(manager().bgmPlayer()->time(), 0.0);
  EXPECT_EQ(output().audibleNow().size(), 1u) << "one music track at a time";
}

TEST_F(AudioManagerTest, AMissingMusicClipLeavesTheGameSilentButWorking) {
  hideFiles({"Supermarket"});
  preload();
  EXPECT_EQ(logCount("This Path: Audio/SFX/Supermarket may not be found, therefore return null"), 1u);
  // The slot is kept and holds no clip, so the list has the same size as after a full preload.
  ASSERT_EQ(manager().bgmClips().size(), 1u);
  EXPECT_FALSE(manager().bgmClips()[0]);

  manager().PlayBGM(BGM::BGM);
  EXPECT_FALSE(manager().bgmPlayer()->clip);
  // The request still reached the player and set it to loop, though there was no clip to give it.
  EXPECT_TRUE(manager().bgmPlayer()->loop);
  EXPECT_FALSE(manager().bgmPlayer()->playing());
  manager().PlaySFX(SFX::BUY);
  EXPECT_EQ(output().audibleNow().size(), 1u);
}

// A browser boots before its sounds have come: the preload takes no longer than without any
// sound, says nothing is missing, and the clips sound once the folder arrives, the music that
// was asked for meanwhile included.
TEST_F(AudioManagerTest, ClipsStillOnTheirWayAreSilentUntilTheyArriveAndThenTheMusicStarts) {
  std::set<std::string> all(kSlotNames.begin(), kSlotNames.end());
  all.insert(AudioManager::kMusicClip);
  // With every clip hidden the preload still goes through its slots, which gives the frame count
  // to compare with.
  hideFiles(all);
  // What a boot without its sounds takes: the measure of one that waits for none.
  uint64_t start = time().frameNumber;
  preload();
  const uint64_t framesWithout = time().frameNumber - start;
  // Drops the warnings about missing clips from the first preload, which the check below would
  // otherwise count against the second.
  engine::Log::clear();
  // From here a clip that is not found in this folder counts as still coming and not as missing.
  assets().expectLater("Audio/SFX");
  start = time().frameNumber;
  preload();
  EXPECT_EQ(time().frameNumber - start, framesWithout) << "the boot waited for no sound";
  for (const auto& e : engine::Log::entries()) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;
  manager().PlayBGM(BGM::BGM);
  manager().PlaySFX(SFX::COIN);
  run(0.5);
  EXPECT_FALSE(manager().bgmPlayer()->playing());
  EXPECT_EQ(output().startedCount(), 0u);

  // The files become readable before the arrival is announced, since the announcement is what
  // makes the clips load.
  hideFiles({});
  assets().arrived("Audio");
  // Audio is the parent folder, and its arrival does not stand for that of Audio/SFX.
  run(0.5);
  EXPECT_FALSE(manager().bgmPlayer()->playing()) << "another folder came; the sounds are still on their way";
  assets().arrived("Audio/SFX");
  run(1.0);
  EXPECT_TRUE(manager().bgmPlayer()->playing()) << "the music asked for starts when it comes";
  for (std::size_t i = 0; i < manager().sfxClips().size(); ++i) EXPECT_TRUE(manager().sfxClips()[i]) << "slot " << i;
  manager().PlaySFX(SFX::COIN);
  EXPECT_EQ(output().audibleNow().size(), 2u);
}

TEST_F(AudioManagerTest, AMissingEffectClipPlaysNothingAndTheOthersGoOn) {
  hideFiles({"BoxTape"});
  preload();
  EXPECT_FALSE(manager().sfxClips()[std::size_t(SFX::TAPE)]);
  // ItemDrop comes right after BoxTape in the slots, so it is loaded only if the failure did not
  // stop the preload.
  EXPECT_TRUE(manager().sfxClips()[std::size_t(SFX::ITEMDROP)]) << "loading goes on after a failure";
  manager().PlaySFX(SFX::TAPE);
  EXPECT_EQ(output().startedCount(), 0u);
}

// Clips damaged in every way a content folder allows: each gives one warning naming it, and the
// game plays on without that sound (a pipe is never opened for reading, so it cannot block).
TEST_F(AudioManagerTest, AClipThatCannotBePlayedIsNamedOnceAndLeftSilent) {
  engine::test::TempFolder folder;
  const fs::path clips = folder / "Audio" / "SFX";
  fs::create_directories(clips);
  // Works on a copy, so the damage does not touch the committed clips.
  fs::copy(engine::defaultContentDir() / "Audio" / "SFX", clips);
  struct Damage {
    SFX slot;
    // Called with the path of a clip already removed, and puts the damaged thing in its place. For
    // COIN it does nothing, which leaves the file missing.
    std::function<void(const fs::path&)> make;
    const char* why;  // in the warning; empty when there is simply no file
  };
  // The rows go from no file, through things that are not a usable file, to headers whose numbers
  // no clip can have: no channels at all, or two billion samples a second.
  const Damage damages[] = {
      {SFX::COIN, [](const fs::path&) {}, ""},
      {SFX::BUY, [](const fs::path& f) { engine::test::writeFile(f, ""); }, "the file is empty"},
      {SFX::ACCEPT, [](const fs::path& f) { fs::create_directory(f); }, "Is a directory"},
      {SFX::DECLINE, [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file"},
      {SFX::WIN, [](const fs::path& f) { engine::test::writeFile(f, engine::test::wavHeaderSays(0, 44100)); },
       "channel count 0"},
      {SFX::LOSE, [](const fs::path& f) { engine::test::writeFile(f, engine::test::wavHeaderSays(1, 2000000000)); },
       "sample rate 2000000000 Hz"},
  };
  for (const Damage& d : damages) {
    const fs::path file = clips / (kSlotNames[std::size_t(d.slot)] + ".wav");
    // The name has to be free first, as neither a folder nor a pipe can be made where a file
    // stands.
    fs::remove(file);
    d.make(file);
  }
  // Takes away any reader set by a test, so that the store reads the disk itself and meets the
  // damage.
  assets().setFileReader(nullptr);
  assets().setContentDir(folder.path());
  engine::Log::clear();
  preload();

  for (const Damage& d : damages) {
    const std::string path = Const::SFX_PATH + kSlotNames[std::size_t(d.slot)];
    SCOPED_TRACE(path);
    EXPECT_FALSE(manager().sfxClips()[std::size_t(d.slot)]);
    std::vector<std::string> naming;
    // Gathers the lines that name this clip, so that a second warning or none at all fails the
    // count below.
    for (const auto& e : engine::Log::entries())
      if (e.text.find(path) != std::string::npos) naming.push_back(e.text);
    ASSERT_EQ(naming.size(), 1u) << testing::PrintToString(naming);
    EXPECT_TRUE(engine::Log::contains(naming.front(), engine::LogLevel::Warning));
    EXPECT_TRUE(naming.front().starts_with("This Path: " + path + " may not be found, therefore return null"));
    EXPECT_NE(naming.front().find(d.why), std::string::npos) << naming.front();
    manager().PlaySFX(d.slot);
  }
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  // Six damaged clips and six warnings in all, so none was given for a clip left whole.
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), std::size(damages)) << "one line a clip, no more";
  // The loop above asked for each damaged clip once, and not one of them became a voice.
  EXPECT_EQ(output().startedCount(), 0u) << "silent for them";
  manager().PlaySFX(SFX::TAPE);
  EXPECT_EQ(output().startedCount(), 1u) << "the others play";
}

TEST_F(AudioManagerTest, MuteBgmSilencesTheMusicAloneAndStoresTheMusicSwitch) {
  preload();
  manager().PlayBGM(BGM::BGM);
  run(1.0);
  manager().MuteBGM(true);
  EXPECT_FALSE(game().BGM());
  EXPECT_TRUE(game().Sound());
  EXPECT_NE(stored().find("\"BGM\":false"), std::string::npos) << stored();
  EXPECT_TRUE(output().audibleNow().empty()) << "the music falls silent";
  manager().PlaySFX(SFX::GRABITEM);
  EXPECT_TRUE(lastVoice().audibleAt(now())) << "effects are still heard";
  run(2.0);

  manager().MuteBGM(false);
  EXPECT_TRUE(game().BGM());
  EXPECT_NE(stored().find("\"BGM\":true"), std::string::npos) << stored();
  ASSERT_EQ(output().audibleNow().size(), 1u);
  EXPECT_EQ(output().audibleNow().front()->clip, "Supermarket");
  // One second heard and two muted make 3.0, so the track ran on through the mute.
  EXPECT_NEAR(manager().bgmPlayer()->time(), 3.0, 3 * kFrame) << "the music kept its place";
}

// The music is heard while both switches are on, whatever order they are flipped in.
TEST_F(AudioManagerTest, TheMusicIsHeardOnlyWhileSoundAndMusicAreBothOn) {
  preload();
  manager().PlayBGM(BGM::BGM);
  struct Step {
    const char* what;
    // Picks the switch that the step flips: true for MuteSound, false for MuteBGM.
    bool muteSound;  // else the music switch
    bool mute;
    bool musicHeard;
    bool effectsHeard;
  };
  // Each step starts from the switches as the one before left them, so the order of the rows
  // matters. After music off and sound off, sound on brings back the effects but not the music,
  // whose own switch is still off.
  const Step steps[] = {
      {"music off", false, true, false, true},  {"sound off", true, true, false, false},
      {"sound on", true, false, false, true},   {"music on", false, false, true, true},
      {"sound off again", true, true, false, false}, {"music off, sound still off", false, true, false, false},
      {"music on, sound still off", false, false, false, false}, {"sound on again", true, false, true, true},
  };
  for (const Step& step : steps) {
    if (step.muteSound) manager().MuteSound(step.mute);
    else manager().MuteBGM(step.mute);
    // Reads the mute flag of the player and not the voices, so no time has to pass between steps.
    EXPECT_EQ(!manager().bgmPlayer()->mute(), step.musicHeard) << step.what;
    EXPECT_EQ(!manager().sfxPlayer()->mute(), step.effectsHeard) << step.what;
  }
}

// The manager exists before its preload, but has no players yet, so calls that come early have to
// be harmless.
TEST_F(AudioManagerTest, RequestsBeforeThePreloadDoNothing) {
  manager().PlaySFX(SFX::COIN);
  manager().PlayBGM(BGM::BGM);
  manager().MuteSound(true);
  manager().MuteBGM(true);
  EXPECT_EQ(output().startedCount(), 0u);
  EXPECT_EQ(stored(), "") << "nothing is stored before the players exist";
  EXPECT_TRUE(manager().object().getAll<engine::AudioPlayer>().empty());
}

TEST_F(AudioManagerTest, NumbersOutsideTheTablesPlayNothing) {
  preload();
  // TOTAL_SFX is one past the last slot and -1 one before the first; for the music, 1 is one past
  // the single track.
  manager().PlaySFX(static_cast<SFX>(Const::TOTAL_SFX));
  manager().PlaySFX(static_cast<SFX>(-1));
  manager().PlayBGM(static_cast<BGM>(1));
  EXPECT_EQ(output().startedCount(), 0u);
  // The music player was left as it was, without even a clip set.
  EXPECT_FALSE(manager().bgmPlayer()->clip);
}

TEST_F(AudioManagerTest, AManagerGoneDuringThePreloadStopsIt) {
  auto handle = start(manager().Preload());
  // One frame leaves the preload part of the way through, as it reads at most one clip a frame and
  // there are sixteen.
  frame();
  scene().destroy(manager().object());
  // The preload has to notice that its manager is gone and end, not go on filling slots that no
  // longer exist.
  runToEnd(handle);
  EXPECT_FALSE(handle.running());
  EXPECT_FALSE(AudioManager::Instance());
}

// Every clip the game names is in the content folder and loads as a clip.
TEST_F(AudioManagerTest, EveryClipExistsAndLoads) {
  std::vector<std::string> all = kSlotNames;
  all.push_back(AudioManager::kMusicClip);
  for (const std::string& name : all) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::exists(engine::defaultContentDir() / "Audio" / "SFX" / (name + ".wav")));
    // Loading goes further than the check for the file: it also shows that the content can be read
    // as a clip.
    auto clip = assets().load<engine::AudioClip>(Const::SFX_PATH + name);
    ASSERT_TRUE(clip);
    // A file with a good header but next to no sound in it would load, and fails here.
    EXPECT_GT(clip->length(), 0.05);
    EXPECT_EQ(clip->name(), name);
  }
}

}  // namespace

// The demo with its boot, played headless through the automation driver as a person would:
// the managers come up and start the music, products sound and sparkle, buttons accept with
// a pulse, the rewarded video pays into the saved record and reports to analytics, and the
// sound switch mutes and is remembered.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "data/user_data.h"
#include "engine/app/driver.h"
#include "engine/app/headless_frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"
#include "engine/audio/headless_audio.h"
#include "engine/camera/camera.h"
#include "engine/particles/particle_emitter.h"
#include "engine/platform.h"
#include "engine/prefs/preference_service.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/toggle.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"
#include "templates/demo_actions.h"
#include "templates/demo_boot.h"
#include "templates/demo_scene.h"
#include "testkit/temp_folder.h"
#include "tests/engine/fixture.h"

namespace {

using Json = nlohmann::json;

// Boots the demo on a headless engine and plays it by feeding text lines to the automation driver,
// then inspects what came out: voices, effects, widgets, the saved record and the analytics file.
// A test calls open() once, which stores any changed record and then builds the scene, and after
// that calls run() as often as it needs. Each run() goes on from where the last one left the
// engine, so waits add up across calls. The helpers look up current state afresh each time they
// are called.
class DemoPlayTest : public EngineTest {
 protected:
  // Builds the demo on a record that `seed` may change first (as a saved one would be).
  void open(const std::function<void(UserData&)>& seed = {}) {
    // The options go in before the scene is built, so the boot already finds the analytics path
    // that points into this test's own folder.
    engine::LaunchOptions options;
    options.analyticsFile = analyticsFile();
    engine_.install(std::make_unique<engine::LaunchOptions>(options));
    if (seed) {
      // Loading first keeps the fields that the seed leaves alone. The save has to come before the
      // scene is built, because the boot takes its settings from the stored record.
      UserData record = UserData::Load();
      seed(record);
      record.Save();
    }
    buildDemoScene(engine_);
  }

  // Runs the lines through the driver; every answer, in order.
  std::vector<Json> run(std::vector<std::string> lines) {
    std::vector<Json> answers;
    // A new driver is made for each call but the engine is shared. Answers arrive as ordered JSON
    // and are reparsed into the plain Json type that the tests compare.
    engine::Driver driver(engine_, std::make_unique<engine::ScriptLines>(std::move(lines)),
                          [&](const nlohmann::ordered_json& answer) { answers.push_back(Json::parse(answer.dump())); });
    engine::HeadlessFrontend frontend{engine::LaunchOptions{}};
    engine::runLoop(engine_, frontend, &driver);
    // Summed over all runs of a test, so a test that expects a line to be refused should look at
    // that line's answer instead of this total.
    failures += driver.failures();
    return answers;
  }

  engine::HeadlessAudioOutput& heard() {
    // A cast to a reference throws std::bad_cast if the engine has some other audio output, so a
    // wrong setup fails here and not in a later check.
    return dynamic_cast<engine::HeadlessAudioOutput&>(engine::audioOutput(engine_));
  }
  // The pointers refer to the audio output's own records. Fetch them again after another run(),
  // which can add voices.
  std::vector<const engine::VoiceRecord*> voicesOf(const std::string& clip) {
    std::vector<const engine::VoiceRecord*> found;
    for (const auto& v : heard().voices())
      if (v.clip == clip) found.push_back(&v);
    return found;
  }
  const engine::VoiceRecord* music() {
    // The last matching voice is the most recently listed one; null means that the music was never
    // started.
    const auto found = voicesOf(AudioManager::kMusicClip);
    return found.empty() ? nullptr : found.back();
  }

  // Live instances of the effect template `name`.
  std::vector<engine::SceneObject*> effects(const std::string& name) {
    std::vector<engine::SceneObject*> found;
    scene().forEachLive<engine::ParticleEmitter>([&](engine::ParticleEmitter& e) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test:
      // an instance still counts if its name carries something after the template's name.
      if (e.object().name().rfind(name, 0) == 0) found.push_back(&e.object());
      return true;
    });
    return found;
  }

  template <class T>
  T& widget(const std::string& path) {
    engine::SceneObject* o = scene().find(path);
    // Throwing ends the test with the missing path in the message, where a null dereference would
    // bring down the whole test program.
    if (!o || !o->get<T>()) throw std::runtime_error("no widget at " + path);
    return *o->get<T>();
  }
  std::string coinsShown() { return widget<engine::ui::Text>(kDemoCoinsPath).plainText(); }

  std::vector<Json> analyticsLines() {
    std::vector<Json> lines;
    // If no event was ever written and the file does not exist, the stream fails to open, the loop
    // does not run and the result is empty. A line that is not valid JSON throws.
    std::ifstream in(analyticsFile());
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
  }
  std::filesystem::path analyticsFile() const { return folder / "analytics.jsonl"; }

  static std::string click(const std::string& path) { return "click " + path; }

  engine::test::TempFolder folder;
  int failures = 0;
};

TEST_F(DemoPlayTest, BootPutsTheManagersOnOneObjectAndStartsTheMusic) {
  open();
  run({"wait 1"});  // the sounds load one after another: about 0.7 s
  engine::SceneObject* managers = scene().find(kDemoManagersPath);
  ASSERT_NE(managers, nullptr);
  EXPECT_EQ(GameManager::Instance().get(), managers->get<GameManager>());
  EXPECT_EQ(AudioManager::Instance().get(), managers->get<AudioManager>());
  EXPECT_EQ(ParticleManager::Instance().get(), managers->get<ParticleManager>());
  ASSERT_EQ(AdsManager::Instance().get(), managers->get<AdsManager>());
  EXPECT_FALSE(AdsManager::Instance()->gameId().empty()) << "the settings were in place when it went live";
  EXPECT_EQ(AdsManager::Instance()->adUnitId(), "Rewarded_Android");

  const engine::VoiceRecord* track = music();
  ASSERT_NE(track, nullptr) << "the music was not started";
  EXPECT_TRUE(track->loop);
  EXPECT_TRUE(track->audibleAt(heard().now()));
  EXPECT_EQ(coinsShown(), " 100") << "a fresh record's coins";
  EXPECT_TRUE(widget<engine::ui::Toggle>(kDemoSoundTogglePath).on());
}

TEST_F(DemoPlayTest, APickedProductSparklesAndSoundsAndLandsWithAPuff) {
  open();
  // The driver gives one answer per line in the same order, so answers[1] belongs to the click,
  // and its "at" holds the screen point that was pressed.
  const auto answers = run({"wait 0.5", "click Product1", "wait 0.1"});
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_TRUE(answers[1]["ok"]) << answers[1];
  const Json at = answers[1]["at"];
  EXPECT_EQ(voicesOf("GrabItem").size(), 1u);
  EXPECT_TRUE(voicesOf("ItemDrop").empty()) << "it has not landed yet";
  const auto sparkles = effects("Item_Pickup");
  ASSERT_EQ(sparkles.size(), 1u);
  // Where the product stood on the shelf: under the pointer that picked it.
  const engine::Vec3 sparklesOnScreen = engine::Camera::primary()->worldToScreen(sparkles[0]->transform().position());
  EXPECT_NEAR(sparklesOnScreen.x, at[0].get<float>(), 4.f);
  EXPECT_NEAR(sparklesOnScreen.y, at[1].get<float>(), 4.f);

  // Together with the 0.1 s above, this is 0.7 s after the press, by which time the product must
  // have landed in the cart.
  run({"wait 0.6"});
  ASSERT_EQ(voicesOf("ItemDrop").size(), 1u);
  const auto puffs = effects("Item_Drop_Box");
  ASSERT_EQ(puffs.size(), 1u);
  engine::SceneObject* product = scene().find("Cart/Product1");
  ASSERT_NE(product, nullptr);
  EXPECT_LT(glm::distance(puffs[0]->transform().position(), product->transform().position()), 0.01f);

  run({"wait 2.5"});
  EXPECT_TRUE(effects("Item_Pickup").empty()) << "effects are removed after their time";
  EXPECT_TRUE(effects("Item_Drop_Box").empty());
  EXPECT_EQ(voicesOf("GrabItem").size(), 1u) << "one press, one sound";
}

class DemoVibrationTest : public DemoPlayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DemoVibrationTest, TheCountButtonAcceptsWithAPulseUnlessVibrationIsSavedOff) {
  const bool vibrate = GetParam();
  open([vibrate](UserData& r) { r.vibrate = vibrate; });
  run({"wait 0.5", click(kDemoCountButtonPath)});
  // The sound is expected with either setting; only the pulse list depends on the saved value,
  // with one entry when vibration is on and none when it is off.
  EXPECT_EQ(voicesOf("Accept").size(), 1u);
  EXPECT_EQ(engine_.service<engine::Vibration>().pulses(), vibrate ? std::vector<int>{25} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(SavedSetting, DemoVibrationTest, ::testing::Bool());

// How the script ends the video, what it pays and what analytics hears.
struct VideoCase {
  const char* outcome;
  int paid;
  std::vector<std::string> events;
};

class DemoVideoTest : public DemoPlayTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(DemoVideoTest, TheVideoPaysOnlyWhenWatchedToTheEnd) {
  const VideoCase& c = GetParam();
  open();
  // The wait after "ads ready on" gives the button time to become usable before it is clicked.
  // Seven lines give seven answers: index 3 is the click and index 5 the line that ends the video.
  const auto answers = run({"wait 0.5", "ads ready on", "wait 0.2", click(kDemoVideoButtonPath), "wait 0.5",
                            std::string("ads ") + c.outcome, "wait 0.3"});
  EXPECT_EQ(failures, 0) << Json(answers).dump(1);
  ASSERT_EQ(answers.size(), 7u);
  EXPECT_TRUE(answers[3]["hit"].contains("ui")) << answers[3];
  EXPECT_FALSE(answers[5]["ads"]["showing"]) << "the video is over";

  // A fresh record holds 100 coins, so a skipped video must leave 100 in all three places: the
  // running game, the label and the stored record. The label's text starts with a space, which the
  // comparison has to include.
  EXPECT_EQ(GameManager::Instance()->Money(), 100 + c.paid);
  EXPECT_EQ(coinsShown(), " " + std::to_string(100 + c.paid));
  EXPECT_EQ(UserData::Load().money, 100 + c.paid) << "paid into the saved record";
  EXPECT_EQ(voicesOf("Coin").size(), c.paid > 0 ? 1u : 0u);

  std::vector<std::string> events;
  for (const Json& line : analyticsLines()) {
    events.push_back(line["event"]);
    // Only the parameter's value is compared, not its key, and there must be exactly one.
    EXPECT_EQ(line["params"].size(), 1u) << line;
    EXPECT_EQ(line["params"].begin().value(), "get_coins") << line;
  }
  // The order counts too: the attempt is reported before the reward, and a skipped video reports
  // the attempt alone.
  EXPECT_EQ(events, c.events);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DemoVideoTest,
                         ::testing::Values(VideoCase{"complete", kDemoVideoReward, {"rv_attempt", "rv_rewarded"}},
                                           VideoCase{"skip", 0, {"rv_attempt"}}),
                         [](const ::testing::TestParamInfo<VideoCase>& p) { return std::string(p.param.outcome); });

TEST_F(DemoPlayTest, AVideoRewardOnANearlyFullPurseStopsAtTheLargestBalance) {
  // This is 47 below the int32 maximum of 2147483647, so adding any reward above 47 without a
  // limit would overflow.
  open([](UserData& r) { r.money = 2147483600; });
  run({"wait 0.5", "ads ready on", "wait 0.2", click(kDemoVideoButtonPath), "wait 0.5", "ads complete", "wait 0.3"});
  EXPECT_EQ(GameManager::Instance()->Money(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(UserData::Load().money, std::numeric_limits<int32_t>::max()) << "saved so, never wrapped";
}

TEST_F(DemoPlayTest, WithNoVideoReadyTheButtonTakesNoPress) {
  open();
  // The last line is meant to be refused, since no video is showing that could be completed. That
  // is why its own answer is checked below.
  const auto answers = run({"ads ready off", "wait 2", click(kDemoVideoButtonPath), "wait 0.2", "ads complete"});
  EXPECT_FALSE(widget<engine::ui::Button>(kDemoVideoButtonPath).interactable);
  EXPECT_LT(widget<engine::ui::Image>(kDemoVideoButtonPath).alpha(), 1.f) << "it looks unavailable";
  ASSERT_EQ(answers.size(), 5u);
  EXPECT_FALSE(answers[4]["ok"]) << "no video was shown: " << answers[4];
  EXPECT_TRUE(analyticsLines().empty());
  EXPECT_EQ(GameManager::Instance()->Money(), 100);

  // The same scene goes on without a new boot, so this shows that the button follows availability
  // while the game runs.
  run({"ads ready on", "wait 0.1"});
  EXPECT_TRUE(widget<engine::ui::Button>(kDemoVideoButtonPath).interactable);
  EXPECT_EQ(widget<engine::ui::Image>(kDemoVideoButtonPath).alpha(), 1.f);
}

TEST_F(DemoPlayTest, TheSoundSwitchMutesEverythingAndIsSaved) {
  open();
  run({"wait 1", click(kDemoSoundTogglePath), "click Product2", "wait 0.1"});
  EXPECT_FALSE(GameManager::Instance()->Sound());
  // Reads the raw stored text, so it checks what was really written without going through
  // UserData's loading. The match needs the JSON to have no space after the colon.
  EXPECT_NE(engine::preferences().readString(UserData::kKey).find("\"sound\":false"), std::string::npos);
  const double now = heard().now();
  ASSERT_NE(music(), nullptr);
  // Sounding and audible differ for a muted voice: it is still playing but cannot be heard.
  EXPECT_TRUE(music()->soundingAt(now)) << "the music keeps its place";
  EXPECT_FALSE(music()->audibleAt(now));
  ASSERT_EQ(voicesOf("GrabItem").size(), 1u) << "played, but muted";
  // The first level entry is the one checked, so the sound has to be muted from its start, not
  // turned down later.
  EXPECT_TRUE(voicesOf("GrabItem")[0]->levels.front().muted);

  run({click(kDemoSoundTogglePath)});
  EXPECT_TRUE(GameManager::Instance()->Sound());
  EXPECT_TRUE(music()->audibleAt(heard().now()));
}

TEST_F(DemoPlayTest, SoundSavedOffBootsMutedWithTheSwitchOff) {
  open([](UserData& r) { r.sound = false; });
  run({"wait 1"});
  ASSERT_NE(music(), nullptr);
  EXPECT_FALSE(music()->audibleAt(heard().now()));
  EXPECT_FALSE(widget<engine::ui::Toggle>(kDemoSoundTogglePath).on());
  run({click(kDemoSoundTogglePath)});
  EXPECT_TRUE(music()->audibleAt(heard().now()));
}

}  // namespace

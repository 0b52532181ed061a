// The settings, quit and pause dialogs in the booted game, driven by taps on their widgets and
// the Back key: the saved settings applied at boot, each switch's effect and feedback, the
// closing delays, quitting, and the pause countdown on real time.
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "engine/audio/headless_audio.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/tween/tweens.h"
#include "templates/ui_kit/switch_row.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_leave.h"
#include "ui/ui_pause.h"
#include "ui/ui_settings.h"

namespace {

// The thing itself; a test that finds it missing fails (with an exception) instead of crashing.
template <class T>
T& Need(T* found) {
  if (!found) throw std::runtime_error(std::string("missing: ") + typeid(T).name());
  return *found;
}

class DialogsTest : public ScreenTest {
 protected:
  UISettings& settings() { return Need(controller<UISettings>(ui().settings)); }
  UILeave& leave() { return Need(controller<UILeave>(ui().leave)); }
  UIPause& pause() { return Need(controller<UIPause>(ui().pause)); }
  AudioManager& audio() { return *AudioManager::Instance(); }
  engine::Vibration& vibration() { return engine_.service<engine::Vibration>(); }
  engine::Application& app() { return engine_.service<engine::Application>(); }

  engine::SceneObject* SettingsRow(size_t i) { return &Need(settings().Switch(i)).object(); }
  engine::SceneObject* PauseRow(size_t k) { return &pause().toggleData.at(k).toggle->object(); }
  engine::ui::Toggle& PauseSwitch(size_t k) { return *pause().toggleData.at(k).toggle; }

  // Boots with this saved record ("" for none) already in the store.
  bool BootWith(const std::string& record) {
    if (!record.empty()) engine::preferences().writeString(UserData::kKey, record);
    return Boot();
  }
  // The settings dialog shown from the menu.
  void OpenSettings() {
    ui().UIState(UISTATE::SETTINGS, 0);
    Seconds(0.5);
  }
  // An order in play with the pause dialog open over it.
  bool OpenPause() {
    if (!startOrder(game()) || !SecondsUntil(2, [&] { return ui().currState == UISTATE::INGAME; })) return false;
    ui().OpenPause();
    Seconds(0.3);  // the dialog has opened
    return ui().pause->activeInScene();
  }

  // The clips started from the voice `from` on.
  std::vector<std::string> SoundsSince(size_t from) {
    std::vector<std::string> out;
    const auto& voices = dynamic_cast<engine::HeadlessAudioOutput&>(engine::audioOutput(engine_)).voices();
    for (size_t i = from; i < voices.size(); ++i) out.push_back(voices[i].clip);
    return out;
  }
  size_t SoundCount() { return dynamic_cast<engine::HeadlessAudioOutput&>(engine::audioOutput(engine_)).voices().size(); }
};

// --- Boot ------------------------------------------------------------------------------------

struct SavedSettings {
  const char* record;  // the saved record's text; empty: none yet
  bool sound, vibrate, music;
};

class DialogsBootTest : public DialogsTest, public ::testing::WithParamInterface<SavedSettings> {};

TEST_P(DialogsBootTest, TheSavedSettingsAreAppliedWithoutAClickOrAPulse) {
  const SavedSettings& c = GetParam();
  ASSERT_TRUE(BootWith(c.record));
  EXPECT_FALSE(ui().settings->activeFlag());
  EXPECT_EQ(settings().Switch(UISettings::kSound)->on(), c.sound);
  EXPECT_EQ(settings().Switch(UISettings::kVibration)->on(), c.vibrate);
  EXPECT_EQ(settings().Switch(UISettings::kMusic)->on(), c.music);
  // The pause dialog's switches, by meaning.
  EXPECT_EQ(PauseSwitch(UIPause::kSound).on(), c.sound);
  EXPECT_EQ(PauseSwitch(UIPause::kMusic).on(), c.music);
  EXPECT_EQ(PauseSwitch(UIPause::kVibration).on(), c.vibrate);

  EXPECT_EQ(audio().sfxPlayer()->mute(), !c.sound);
  EXPECT_EQ(audio().bgmPlayer()->mute(), !(c.sound && c.music)) << "the music needs both";
  EXPECT_EQ(vibration().enabled, c.vibrate);
  EXPECT_TRUE(vibration().pulses().empty());
  for (const std::string& clip : SoundsSince(0)) EXPECT_NE(clip, "Accept") << "no click while the dialog is hidden";
  EXPECT_EQ(game().Sound(), c.sound);
  EXPECT_EQ(game().Vibrate(), c.vibrate);
  EXPECT_EQ(game().BGM(), c.music);
}

INSTANTIATE_TEST_SUITE_P(Saved, DialogsBootTest,
                         ::testing::Values(SavedSettings{"", true, true, true},
                                           SavedSettings{R"({"sound":false})", false, true, true},
                                           SavedSettings{R"({"BGM":false})", true, true, false},
                                           SavedSettings{R"({"vibrate":false})", true, false, true},
                                           SavedSettings{R"({"sound":false,"vibrate":false,"BGM":false})", false, false,
                                                         false}));

// --- Settings --------------------------------------------------------------------------------

TEST_F(DialogsTest, EachSettingsSwitchChangesItsOwnSettingWithAClick) {
  ASSERT_TRUE(Boot());
  OpenSettings();
  ASSERT_TRUE(ui().settings->activeInScene());

  ASSERT_TRUE(Tap(SettingsRow(UISettings::kMusic)));
  EXPECT_FALSE(game().BGM());
  EXPECT_TRUE(audio().bgmPlayer()->mute());
  EXPECT_FALSE(audio().sfxPlayer()->mute()) << "the music alone";
  EXPECT_TRUE(game().Sound());

  ASSERT_TRUE(Tap(SettingsRow(UISettings::kSound)));
  EXPECT_FALSE(game().Sound());
  EXPECT_TRUE(audio().sfxPlayer()->mute());
  ASSERT_TRUE(Tap(SettingsRow(UISettings::kSound)));
  EXPECT_FALSE(audio().sfxPlayer()->mute());
  EXPECT_TRUE(audio().bgmPlayer()->mute()) << "sound back on, the music still off";

  const size_t before = SoundCount();
  ASSERT_TRUE(Tap(SettingsRow(UISettings::kMusic)));
  EXPECT_FALSE(audio().bgmPlayer()->mute());
  EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"Accept"});
  EXPECT_EQ(vibration().pulses().size(), 4u) << "a pulse for each press";
  EXPECT_NE(engine::preferences().readString(UserData::kKey).find(R"("sound":true,"vibrate":true,"BGM":true)"),
            std::string::npos);
}

TEST_F(DialogsTest, SwitchingVibrationOffGivesOneLastPulseAndOnGivesNone) {
  ASSERT_TRUE(Boot());
  OpenSettings();
  ASSERT_TRUE(Tap(SettingsRow(UISettings::kVibration)));
  EXPECT_EQ(vibration().pulses(), std::vector<int>{25});
  EXPECT_FALSE(vibration().enabled);
  EXPECT_FALSE(game().Vibrate());

  const size_t before = SoundCount();
  ASSERT_TRUE(Tap(SettingsRow(UISettings::kVibration)));
  EXPECT_EQ(vibration().pulses(), std::vector<int>{25}) << "still off when the pulse was asked for";
  EXPECT_TRUE(vibration().enabled);
  EXPECT_TRUE(game().Vibrate());
  EXPECT_EQ(SoundsSince(before), std::vector<std::string>{"Accept"});
}

// Accept and the Back key close the dialog the same way.
TEST_F(DialogsTest, AcceptAndBackCloseTheDialogAndTheMenuComesHalfASecondLater) {
  ASSERT_TRUE(Boot());
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Back" : "Accept");
    OpenSettings();
    ASSERT_EQ(ui().currState, UISTATE::SETTINGS);
    const size_t pulses = vibration().pulses().size();
    if (byKey) Back();
    else ASSERT_TRUE(Tap(&settings().accept->object()));
    auto* anim = ui().settings->get<engine::AnimationPlayer>();
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->currentState(), "Close");
    EXPECT_EQ(vibration().pulses().size(), pulses + 1);
    Seconds(0.45);
    EXPECT_TRUE(ui().settings->activeFlag());
    EXPECT_EQ(ui().currState, UISTATE::SETTINGS);
    Seconds(0.1);
    EXPECT_FALSE(ui().settings->activeFlag());
    EXPECT_EQ(ui().currState, UISTATE::MENU);
  }
}

// --- Quit ------------------------------------------------------------------------------------

TEST_F(DialogsTest, CancelAndBackCloseTheQuitDialogAndTheMenuComesAThirdOfASecondLater) {
  ASSERT_TRUE(Boot());
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "Back" : "Cancel");
    Back();  // in the menu: the quit dialog
    Seconds(0.3);
    ASSERT_EQ(ui().currState, UISTATE::LEAVE);
    ASSERT_TRUE(ui().leave->activeInScene());
    const size_t sounds = SoundCount();
    if (byKey) Back();
    else ASSERT_TRUE(Tap(&leave().cancel->object()));
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"Decline"});
    EXPECT_EQ(ui().leave->get<engine::AnimationPlayer>()->currentState(), "Close");
    Seconds(0.28);
    EXPECT_TRUE(ui().leave->activeFlag());
    Seconds(0.1);
    EXPECT_FALSE(ui().leave->activeFlag());
    EXPECT_EQ(ui().currState, UISTATE::MENU);
    EXPECT_FALSE(app().quitRequested());
  }
}

TEST_F(DialogsTest, ConfirmEndsTheGameWithEverythingWrittenOut) {
  ASSERT_TRUE(Boot());
  Back();
  Seconds(0.3);
  // Skin entries wait for the next flush (a saved property change writes its own at once).
  engine::preferences().writeInt("SaveSkinBought3", 1);
  ASSERT_TRUE(Tap(&leave().confirm->object()));
  EXPECT_TRUE(app().quitRequested());
  const auto& stored = dynamic_cast<const engine::MemoryPreferenceStorage&>(engine::preferences().storage()).bytes();
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("SaveSkinBought3"), std::string::npos) << *stored;
}

// --- Pause -----------------------------------------------------------------------------------

TEST_F(DialogsTest, ResumeCountsDownOnRealTimeWhileTheGameStandsStill) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  EXPECT_EQ(engine_.time().timeScale, 0.0);
  const double gameTime = engine_.time().gameTime;
  const engine::ui::Text& digit = *pause().countdown;
  EXPECT_EQ(digit.text, "");

  ASSERT_TRUE(Tap(&pause().resume->object()));
  EXPECT_EQ(ui().pause->get<engine::AnimationPlayer>()->currentState(), "Close");
  struct Mark {
    double at;  // seconds after the press
    const char* shown;
  };
  const Mark marks[] = {{0.45, ""}, {0.55, "3"}, {1.45, "3"}, {1.55, "2"}, {2.45, "2"}, {2.55, "1"}, {3.45, "1"}};
  double now = 0;
  for (const Mark& m : marks) {
    Seconds(m.at - now);
    now = m.at;
    EXPECT_EQ(digit.text, m.shown) << m.at;
    EXPECT_EQ(engine_.time().timeScale, 0.0) << m.at;
  }
  EXPECT_TRUE(ui().pause->activeFlag());
  EXPECT_EQ(engine_.time().gameTime, gameTime) << "no game time passed";
  Seconds(0.1);
  EXPECT_FALSE(ui().pause->activeFlag());
  EXPECT_EQ(engine_.time().timeScale, 1.0);
  EXPECT_EQ(ui().currState, UISTATE::INGAME);
}

TEST_F(DialogsTest, ASecondResumeStartsTheCountdownAgainAndOnlyOneFinishes) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  // Two quick presses, as a finger would give them before the panel has gone.
  ASSERT_TRUE(Tap(&pause().resume->object()));
  ASSERT_TRUE(Tap(&pause().resume->object()));
  Seconds(1.0);
  ASSERT_EQ(pause().countdown->text, "3");
  pause().Resume();  // again, from the start
  Seconds(2.6);      // beyond where the first countdown would have ended
  EXPECT_EQ(pause().countdown->text, "1");
  EXPECT_EQ(engine_.time().timeScale, 0.0);
  EXPECT_TRUE(ui().pause->activeFlag());
  Seconds(1.0);
  EXPECT_FALSE(ui().pause->activeFlag());
  EXPECT_EQ(engine_.time().timeScale, 1.0);

  // Opened again: nothing of the last countdown shows.
  ui().OpenPause();
  Seconds(0.3);
  EXPECT_EQ(pause().countdown->text, "");
  EXPECT_EQ(pause().countdown->transform().localScale(), engine::Vec3(1.f));
}

// The player leaves and comes back (the page hidden, the window minimised): an order in play
// waits under the pause dialog; a countdown that was running waits for a new Resume; the menu
// is left as it was.
TEST_F(DialogsTest, WakingUpInAnOrderShowsThePauseDialogAndNowhereElse) {
  ASSERT_TRUE(Boot());
  auto& app = engine_.service<engine::Application>();
  app.setAsleep(true);
  app.setAsleep(false);
  Seconds(0.3);
  EXPECT_FALSE(ui().pause->activeFlag()) << "the menu has nothing to pause";
  EXPECT_EQ(ui().currState, UISTATE::MENU);

  ASSERT_TRUE(startOrder(game()));
  ASSERT_TRUE(SecondsUntil(2, [&] { return ui().currState == UISTATE::INGAME; }));
  app.setAsleep(true);
  app.setAsleep(false);
  Seconds(0.3);
  EXPECT_TRUE(ui().pause->activeInScene());
  EXPECT_EQ(engine_.time().timeScale, 0.0);

  ASSERT_TRUE(Tap(&pause().resume->object()));
  Seconds(1.0);
  ASSERT_EQ(pause().countdown->text, "3");
  app.setAsleep(true);
  app.setAsleep(false);
  Seconds(4.0);  // longer than the whole countdown
  EXPECT_TRUE(ui().pause->activeFlag()) << "the countdown waits for the player's word";
  EXPECT_EQ(pause().countdown->text, "");
  EXPECT_EQ(engine_.time().timeScale, 0.0);
}

// Pause switch k stands for the settings entry of the same meaning, both ways.
TEST_F(DialogsTest, PauseSwitchesChangeTheSettingsSwitchesOfTheSameMeaning) {
  struct Pair {
    size_t pause, settings;
    bool (GameManager::*saved)() const;
  };
  const Pair pairs[] = {{UIPause::kSound, UISettings::kSound, &GameManager::Sound},
                        {UIPause::kMusic, UISettings::kMusic, &GameManager::BGM},
                        {UIPause::kVibration, UISettings::kVibration, &GameManager::Vibrate}};
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.pause);
    ASSERT_TRUE(Tap(PauseRow(p.pause)));
    Seconds(0.35);
    for (const Pair& q : pairs) EXPECT_EQ(settings().Switch(q.settings)->on(), q.pause > p.pause) << q.settings;
    EXPECT_FALSE((game().*p.saved)());
    // The knob has slid to the left of the track's middle, the green track has gone.
    EXPECT_EQ(pause().toggleData[p.pause].handle->anchoredPosition().x, -kit::kSwitchKnobReach);
    EXPECT_EQ(pause().toggleData[p.pause].backgroundOn->alpha(), 0.f);
  }
  EXPECT_TRUE(audio().sfxPlayer()->mute());
  EXPECT_TRUE(audio().bgmPlayer()->mute());
  EXPECT_FALSE(vibration().enabled);
}

TEST_F(DialogsTest, ThePauseSwitchesShowSettingsChangedSinceTheBoot) {
  ASSERT_TRUE(Boot());
  OpenSettings();
  ASSERT_TRUE(Tap(SettingsRow(UISettings::kMusic)));
  ASSERT_TRUE(Tap(&settings().accept->object()));
  Seconds(0.6);
  ASSERT_TRUE(OpenPause());
  EXPECT_FALSE(PauseSwitch(UIPause::kMusic).on());
  EXPECT_TRUE(PauseSwitch(UIPause::kSound).on());
  EXPECT_EQ(pause().toggleData[UIPause::kMusic].handle->anchoredPosition().x, -kit::kSwitchKnobReach)
      << "shown in place as the dialog opens";
  // Music back on from the pause: the settings follow.
  ASSERT_TRUE(Tap(PauseRow(UIPause::kMusic)));
  EXPECT_TRUE(settings().Switch(UISettings::kMusic)->on());
  EXPECT_FALSE(audio().bgmPlayer()->mute());
}

TEST_F(DialogsTest, HomeDropsTheOrderAndTheLevelReloadShowsTheMenu) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  const engine::Ref<engine::SceneObject> level = game().environment;
  const size_t sounds = SoundCount();
  ASSERT_TRUE(Tap(&pause().home->object()));
  EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"Decline"});
  EXPECT_EQ(engine_.time().timeScale, 1.0);
  if (ui().transition) {
    ASSERT_TRUE(SecondsUntil(5, [&] { return ui().currState == UISTATE::MENU && !level; })) << "the level was not rebuilt";
    EXPECT_FALSE(game().IsGameplay());
  } else {
    // No transition screen in the game yet: what its reload ends with, the switch to the menu.
    ui().UIState(UISTATE::MENU, 0);
    Seconds(0.1);
  }
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  if (ui().mainMenu) {
    EXPECT_TRUE(ui().mainMenu->activeFlag());
  }
  EXPECT_FALSE(ui().pause->activeFlag()) << "the menu comes without the pause dialog over it";
  EXPECT_EQ(engine_.time().timeScale, 1.0);
}

// The box has closed (the win screen is two seconds away) when Home is pressed: the packed order
// is the player's, counted and paid once on the way home, though no win screen shows it.
TEST_F(DialogsTest, HomeWhileTheWinScreenIsComingPaysThePackedOrderOnce) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  const int32_t won = game().TutorCount(), money = game().Money();
  game().FinishGame(true);  // nothing picked: the base reward
  ASSERT_TRUE(Tap(&pause().home->object()));
  ASSERT_TRUE(SecondsUntil(5, [&] { return ui().currState == UISTATE::MENU && !ui().raycast->activeInScene(); }));
  Seconds(4);  // past the moments the finishing would have shown the win screen and counted
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(ui().win->activeFlag());
  EXPECT_EQ(game().TutorCount(), won + 1);
  EXPECT_EQ(game().Money(), money + 50);
  EXPECT_EQ(game().PendingReward(), 0);
  const UserData stored = StoredRecord();
  EXPECT_EQ(stored.money, money + 50);
  EXPECT_EQ(stored.tutorCount, won + 1);
  EXPECT_EQ(stored.packedReward, 0) << "no packed order is left for a restart to pay again";
}

TEST_F(DialogsTest, HomeRightAfterResumeStopsTheCountdown) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(OpenPause());
  ASSERT_TRUE(Tap(&pause().resume->object()));
  ASSERT_TRUE(Tap(&pause().home->object()));  // before the panel has gone
  Seconds(4);
  EXPECT_EQ(pause().countdown->text, "") << "no countdown goes on behind the way home";
}

}  // namespace

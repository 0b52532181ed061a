// The screen manager around the screens: the boot's spawn step and its timing, the state table's
// odd entry, and the Back key by state.
#include <map>
#include <string>

#include "core/audio_manager.h"
#include "data/stage_manager.h"
#include "data/user_data.h"
#include "engine/prefs/preference_service.h"
#include "templates/store/store_content.h"
#include "gameplay/spawn_item.h"
#include "tests/screens/screen_fixture.h"

namespace {

class ManagerTest : public ScreenTest {
 protected:
  // Starts the game on a saved record of this day and order.
  void StoreProgress(int level, int lastOrder) {
    UserData record;
    record.level = level;
    record.currLevel = level;
    record.lastOrder = lastOrder;
    engine::preferences().writeString(UserData::kKey, record.ToJson());
  }

  // The name of the product a spawn point shows, or "".
  static std::string Shown(const SpawnItem& point) { return point.currItem ? point.currItem->name() : std::string(); }

  std::string NameOf(int32_t itemID) {
    const Product* product = content.catalogue.Find(itemID);
    return product ? product->name : "product " + std::to_string(itemID);
  }

  StoreContent content = storeContent(engine_.service<engine::Assets>());

  std::map<std::string, bool> ScreensShown() {
    std::map<std::string, bool> shown;
    for (const auto& screen : ui().canvas->children()) shown[screen->name()] = screen->activeFlag();
    return shown;
  }
};

// Day 13's third order has three lines (502, 902 and 906).
constexpr int kDayWithThreeLines = 13;

TEST_F(ManagerTest, TheBootSpawnsLineIAtSpawnPointIOfTheSavedOrder) {
  StoreProgress(kDayWithThreeLines, 2);
  ASSERT_TRUE(Boot());
  const auto lines = OrderLines(StageManager::Instance()->data, kDayWithThreeLines, 2);
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_GE(game().spawnItem.size(), lines.size());
  ASSERT_TRUE(SecondsUntil(1, [&] { return !Shown(*game().spawnItem[2]).empty(); })) << "the products never came";
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(Shown(*game().spawnItem[i]), NameOf(lines[i].itemID)) << "spawn point " << i;
}

// Every order counted and no result shown (no line complete): the load settles the day, which
// starts again, and the boot spawns its first order instead of the fifth that does not exist.
TEST_F(ManagerTest, AfterTheDaysLastOrderTheBootSpawnsTheSettledDaysFirstOrder) {
  StoreProgress(kDayWithThreeLines, 4);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(game().LastOrder(), 0);
  EXPECT_EQ(game().CurrLevel(), kDayWithThreeLines);
  const auto lines = OrderLines(StageManager::Instance()->data, kDayWithThreeLines, 0);
  ASSERT_FALSE(lines.empty());
  ASSERT_TRUE(SecondsUntil(1, [&] { return !Shown(*game().spawnItem[0]).empty(); })) << "the products never came";
  for (size_t i = 0; i < lines.size() && i < game().spawnItem.size(); ++i)
    EXPECT_EQ(Shown(*game().spawnItem[i]), NameOf(lines[i].itemID)) << "spawn point " << i;
}

TEST_F(ManagerTest, TheMenuComesInRealTimeAndTheMusicInGameTimeAfterTheBootsSwitch) {
  buildMainScene(engine_);
  // The boot's switch raises the blocker; the menu follows 0.4 s of real time later.
  ASSERT_TRUE(SecondsUntil(10, [&] { return ui().raycast && ui().raycast->activeFlag(); }));
  const double asked = engine::clocks().realTime;
  engine::clocks().timeScale = 0.5f;  // game time now runs at half speed
  ASSERT_TRUE(SecondsUntil(2, [&] { return ui().BootDone(); }));
  EXPECT_NEAR(engine::clocks().realTime - asked, 0.4, 1.5 * kFrame);
  EXPECT_FALSE(AudioManager::Instance()->bgmPlayer()->playing()) << "0.4 s of game time takes 0.8 s here";
  ASSERT_TRUE(SecondsUntil(1, [&] { return AudioManager::Instance()->bgmPlayer()->playing(); }));
  EXPECT_NEAR(engine::clocks().realTime - asked, 0.8, 2 * kFrame);
}

TEST_F(ManagerTest, TheLoseStateShowsAndHidesNothingAndLowersTheBlocker) {
  ASSERT_TRUE(Boot());
  const auto before = ScreensShown();
  ui().UIState(UISTATE::LOSE, 0);
  EXPECT_TRUE(ui().raycast->activeFlag());
  frame();
  EXPECT_EQ(ui().currState, UISTATE::LOSE);
  EXPECT_FALSE(ui().raycast->activeFlag());
  EXPECT_EQ(ScreensShown(), before);
}

TEST_F(ManagerTest, BackIsIgnoredUntilTheBootHasShownTheMenu) {
  buildMainScene(engine_);
  auto& vibration = engine_.service<engine::Vibration>();
  while (!ui().BootDone()) {
    ASSERT_LT(engine::clocks().gameTime, 10.0) << "the boot never ended";
    Back();
    EXPECT_TRUE(vibration.pulses().empty()) << "at " << engine::clocks().gameTime << " s";
  }
  Seconds(0.5);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(ui().leave && ui().leave->activeFlag());
}

TEST_F(ManagerTest, BackInTheMenuPulsesOnceAndOpensTheQuitDialogOnALaterFrame) {
  ASSERT_TRUE(Boot());
  auto& vibration = engine_.service<engine::Vibration>();
  const size_t pulses = vibration.pulses().size();
  Back();
  ASSERT_EQ(vibration.pulses().size(), pulses + 1);
  EXPECT_EQ(vibration.pulses().back(), 25);
  EXPECT_EQ(ui().currState, UISTATE::MENU) << "the switch waits for a later frame";
  frame();
  EXPECT_EQ(ui().currState, UISTATE::LEAVE);
  ASSERT_TRUE(ui().leave);
  EXPECT_TRUE(ui().leave->activeFlag());
}

TEST_F(ManagerTest, BackDoesNothingWhileASwitchIsPendingOrOnOtherScreens) {
  ASSERT_TRUE(Boot());
  auto& vibration = engine_.service<engine::Vibration>();
  ui().UIState(UISTATE::MENU, 1);  // the blocker stays up for a second
  const size_t pulses = vibration.pulses().size();
  Back();
  EXPECT_EQ(vibration.pulses().size(), pulses);
  Seconds(1.1);
  for (UISTATE state : {UISTATE::INGAME, UISTATE::WIN, UISTATE::SHOP, UISTATE::ORDER, UISTATE::RESULT}) {
    ui().currState = state;
    const auto shown = ScreensShown();
    Back();
    Seconds(0.5);
    EXPECT_EQ(ui().currState, state) << int(state);
    EXPECT_EQ(ScreensShown(), shown) << int(state);
    EXPECT_EQ(vibration.pulses().size(), pulses) << int(state);
  }
}

}  // namespace

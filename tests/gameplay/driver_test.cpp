// The game driver: view angles, level loading (its waits, the day rule, the stage read before the
// set-up), the end-of-day check, finishing an order, and grouping saved changes into one write.
#include "tests/gameplay/fixture.h"

namespace {

using engine::Vec3;

class DriverTest : public GameplayTest {};

TEST_F(DriverTest, HorizontalAngleBecomesTheVerticalOneForTheScreenShape) {
  struct Case {
    float horizontal, aspect, vertical;
  };
  for (const Case& c : {Case{40.f, 2.f, 20.6f}, Case{40.f, 0.5f, 72.1f}, Case{40.f, 1.f, 40.f}, Case{90.f, 1.f, 90.f}})
    EXPECT_NEAR(GameManager::CalcVertivalFOV(c.horizontal, c.aspect), c.vertical, 0.05f) << c.horizontal << " " << c.aspect;
}

TEST_F(DriverTest, StartHookSetsTheCameraForItsAspect) {
  game().height = 50.f;
  frame();
  EXPECT_NEAR(camera().viewAngle, GameManager::CalcVertivalFOV(50.f, camera().aspect()), 1e-4);
}

TEST_F(DriverTest, LoadLevelSpansThreeFixedStepsAndResetsTheOrder) {
  LoadStage();
  game().TempPhase(3);
  game().TempItem(2);
  game().TempMoney(99);
  game().IsGameplay(true);
  game().latestCamID = 4;
  EXPECT_EQ(LoadLevel(), 3u);
  EXPECT_FALSE(game().IsGameplay());
  EXPECT_EQ(game().TempPhase(), 0);
  EXPECT_EQ(game().TempItem(), 0);
  EXPECT_EQ(game().TempMoney(), 0);
  EXPECT_EQ(game().latestCamID, -1);
  ASSERT_TRUE(game().environment);
  EXPECT_EQ(game().environment->parent(), game().objectParent.get());
  EXPECT_EQ(game().levelController->cart.get(), game().DropPointHolder()->parent());
  EXPECT_EQ(glm::distance(camera().transform().position(), game().defaultCamPos->transform().position()), 0.f);
  EXPECT_NEAR(camera().viewAngle, GameManager::CalcVertivalFOV(40.f, camera().aspect()), 1e-4);

  // A reload replaces the level scene and keeps the drop points.
  const engine::Ref<engine::SceneObject> old = game().environment;
  const engine::Ref<engine::SceneObject> drop = game().spawnPos[0];
  EXPECT_EQ(LoadLevel(), 3u);
  EXPECT_FALSE(old);
  EXPECT_TRUE(drop);
  EXPECT_TRUE(game().environment);
  EXPECT_EQ(scene().find("Environment"), nullptr);  // the first load's placeholder is gone
}

TEST_F(DriverTest, TheDayInUseFollowsTheDayNumberThenIsDrawn) {
  LoadStage();
  struct Case {
    int currLevel, lastOrder, savedLevel, lowest, highest;
  };
  for (const Case& c : {Case{50, 0, 3, 50, 50}, Case{51, 0, 3, 1, 49}, Case{120, 0, 3, 1, 49}, Case{51, 1, 7, 7, 7},
                        Case{4, 1, 7, 7, 7}}) {
    for (int run = 0; run < 20; ++run) {
      game().Level(c.savedLevel);
      game().CurrLevel(c.currLevel);
      game().LastOrder(c.lastOrder);
      LoadLevel();
      EXPECT_GE(game().Level(), c.lowest) << c.currLevel << " " << c.lastOrder;
      EXPECT_LE(game().Level(), c.highest) << c.currLevel << " " << c.lastOrder;
    }
  }
}

TEST_F(DriverTest, TheFirstLevelSetUpReadsTheTrimmedStageEvenBeforeTheBootHasReadIt) {
  ServeStage({std::vector<StageLine>{{kCola, 1, 2}, {-1, 1, 5}, {kOtherCola, 1, 3}}});
  // The boot: the driver's preload starts the level load, the stage is read afterwards.
  runToEnd(start(game().Preload()));
  runToEnd(start(StageManager::Instance()->PreLoad()));
  for (int i = 0; i < 10; ++i) frame();
  ASSERT_TRUE(game().levelController);
  EXPECT_EQ(game().TotalItem(), 2);  // the marker and the line after it are cut
  EXPECT_FALSE(game().levelController->items.empty());
}

TEST_F(DriverTest, ALevelLoadWithoutABootReadsTheStageItself) {
  ServeStage({std::vector<StageLine>{{kCola, 1, 2}, {-1, 1, 5}}});
  LoadLevel();
  EXPECT_EQ(game().TotalItem(), 2);
  EXPECT_TRUE(StageManager::Instance()->Ready());
}

TEST_F(DriverTest, TheDayIsOverWhenTheNextOrderIsAbsent) {
  LoadStage();  // two orders a day
  struct Case {
    int lastOrder;
    bool over;
  };
  for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true},
                        Case{5, false}}) {
    game().LastOrder(c.lastOrder);
    EXPECT_EQ(game().CheckResult(), c.over) << c.lastOrder;
  }
  // A present order with no lines is still an order of the day.
  StageManager::Instance()->data.orderData[0].phase3.itemData = std::vector<ItemData>{};
  game().LastOrder(2);
  EXPECT_FALSE(game().CheckResult());
}

TEST_F(DriverTest, AWonOrderIsReportedShowsTheWinScreenAfterTwoSecondsAndCountsOneSecondLater) {
  LoadStage();
  LoadLevel();
  game().CurrLevel(7);
  game().LastOrder(1);
  game().IsGameplay(true);
  game().FinishGame(true);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "level_end");
  ASSERT_EQ(analytics->events[0].parameters.size(), 2u);
  EXPECT_EQ(analytics->events[0].parameters[0].name, "level");
  EXPECT_EQ(analytics->events[0].parameters[0].value, "7");
  EXPECT_EQ(analytics->events[0].parameters[1].name, "order");
  EXPECT_EQ(analytics->events[0].parameters[1].value, "2");
  EXPECT_EQ(game().TempMoney(), 50);
  Seconds(1.9);
  game().FinishGame(true);  // a second finish meanwhile does nothing
  EXPECT_NE(ui().currState, UISTATE::WIN);
  Seconds(0.2);
  EXPECT_EQ(ui().currState, UISTATE::WIN);
  Seconds(0.8);
  EXPECT_EQ(game().LastOrder(), 1);
  Seconds(0.2);
  EXPECT_EQ(game().LastOrder(), 2);
  EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(DriverTest, ALostOrderReportsAFailAndSwitchesNoScreen) {
  game().FinishGame(false);  // no order in play
  EXPECT_TRUE(analytics->events.empty());
  game().IsGameplay(true);
  game().FinishGame(false);
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events[0].name, "level_fail");
  Seconds(0.1);
  EXPECT_EQ(ui().currState, UISTATE::LOSE);
  Seconds(3);
  EXPECT_EQ(game().LastOrder(), 0);
}

TEST_F(DriverTest, ChangesMadeInABatchReachTheStoreInOneFlush) {
  const size_t before = storage->writeCount();
  {
    GameManager::SaveBatch outer;
    game().Money(4321);
    {
      GameManager::SaveBatch inner;
      game().TotalSkin(2);
      game().skinBought.assign(6, true);
      game().SaveSkinBought();
    }
    game().SkinUsed(3);
    EXPECT_EQ(storage->writeCount(), before);  // nothing on the disk yet
  }
  EXPECT_EQ(storage->writeCount(), before + 1);
  const UserData stored = UserData::Load();
  EXPECT_EQ(stored.money, 4321);
  EXPECT_EQ(stored.totalSkin, 2);
  EXPECT_EQ(stored.skinUsed, 3);
  game().skinBought.assign(6, false);
  game().LoadSkinBought();
  EXPECT_EQ(game().skinBought, std::vector<bool>(6, true));

  // Outside a batch every change is written at once, and an empty batch writes nothing.
  game().Money(1);
  EXPECT_EQ(storage->writeCount(), before + 2);
  { GameManager::SaveBatch idle; }
  EXPECT_EQ(storage->writeCount(), before + 2);
}

}  // namespace

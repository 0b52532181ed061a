// The gameplay screen's phases and slots, and the screen switch it is shown through.
#include "engine/platform.h"
#include "engine/ui/ui_input.h"
#include "engine/tween/tweens.h"
#include "tests/gameplay/fixture.h"

namespace {

// The stage has three lines of item, view and count. The first two share view 3 and the third
// waits on view 5, so a test can tell the lines of the shown view from those of the next.
class ScreenTest : public GameplayTest {
 protected:
  void SetUp() override {
    // The stage must be served before LoadStage, and the screen switched on before the frame, so
    // that each test starts from a screen that has already run once.
    ServeStage({std::vector<StageLine>{{kMilk, 3, 2}, {kOtherMilk, 3, 3}, {kChips, 5, 1}}});
    LoadStage();
    LoadLevel();
    screen().object().setActive(true);
    frame();
  }
  static constexpr int kOtherMilk = 302, kChips = 501;
  bool SlotShown(size_t i) const { return Slot(i).activeFlag(); }
  float RowWidth() const { return screen().itemContent->actualSize().x; }
  // Puts entries straight into the picked list without a tap, so no camera or cart action starts
  // and the counts change only when a test calls UpdateUI.
  void Picked(int id, int count) {
    for (int i = 0; i < count; ++i) game().item1().emplace_back(Product(id));
  }
};

TEST_F(ScreenTest, EnableUIBringsUpTheLinesOfTheFirstViewAndNextPhaseUIThoseOfTheNext) {
  screen().EnableUI();
  EXPECT_EQ(screen().level->text, "ORDER 1 - <color=#0AED40>PICK ITEM");
  EXPECT_EQ(screen().CurrentPhase(), 0);
  EXPECT_TRUE(SlotShown(0));
  EXPECT_TRUE(SlotShown(1));
  EXPECT_FALSE(SlotShown(2));
  EXPECT_EQ(screen().itemCount[0]->text, "x2");
  EXPECT_EQ(screen().itemCount[1]->text, "x3");
  EXPECT_EQ(screen().ShownCamID(), 3);
  // tempCount runs over all the lines brought up so far: 2 for view 3, then 2 + 1 = 3 once view 5
  // is showing.
  EXPECT_EQ(screen().tempCount, 2);
  // Two slots of 87.78 with 12 between them give 187.56; the single slot of the next view leaves
  // 87.78.
  EXPECT_NEAR(RowWidth(), 187.56f, 1e-3);

  screen().NextPhaseUI(5);
  EXPECT_FALSE(SlotShown(0));
  EXPECT_TRUE(SlotShown(2));
  EXPECT_EQ(screen().itemCount[2]->text, "x1");
  EXPECT_NEAR(RowWidth(), 87.78f, 1e-3);
  EXPECT_EQ(screen().tempCount, 3);

  screen().NextPhaseUI(5);  // the view already showing: nothing changes
  EXPECT_TRUE(SlotShown(2));
  EXPECT_EQ(screen().tempCount, 3);
}

TEST_F(ScreenTest, CountsComeDownAndADoneMarkAppearsOnce) {
  screen().EnableUI();
  Picked(kOtherMilk, 1);
  screen().UpdateUI();
  EXPECT_EQ(screen().itemCount[1]->text, "x2");
  EXPECT_FALSE(screen().doneItems[1]->activeFlag());
  // With the one picked before, this makes 3 of 3, so nothing is left on the line and its mark
  // comes up.
  Picked(kOtherMilk, 2);
  screen().UpdateUI();
  EXPECT_TRUE(screen().doneItems[1]->activeFlag());
  EXPECT_GT(engine::tweens().countOf(*screen().items[1]), 0u);  // the punch
  // Lets the punch run out, so a tween found after the next update could only be a new one.
  Seconds(0.5);
  // A fourth pick on a line of three: the line is still done, but its mark is already up.
  Picked(kOtherMilk, 1);
  screen().UpdateUI();
  EXPECT_EQ(engine::tweens().countOf(*screen().items[1]), 0u);  // not again
}

TEST_F(ScreenTest, TheAutomaticStepActsOncePerOrder) {
  screen().EnableUI();
  screen().NextPhase(true);  // picking is over
  ASSERT_EQ(screen().CurrentPhase(), 1);
  // With true the call moves on each time here, from 0 to 1 and later from 2 to 3. With false it
  // takes the step from 1 to 2 once, and the repeat leaves the phase at 2.
  screen().NextPhase(false);
  screen().NextPhase(false);
  EXPECT_EQ(screen().CurrentPhase(), 2);
  EXPECT_FALSE(screen().done->object().activeFlag());
  EXPECT_TRUE(screen().pack->object().activeFlag());
  screen().NextPhase(true);
  EXPECT_EQ(screen().CurrentPhase(), 3);
  EXPECT_FALSE(screen().pack->object().activeFlag());
}

TEST_F(ScreenTest, DoneBeforeTheBoxIsFullLeavesPackForTheBoxFillingLater) {
  screen().EnableUI();
  screen().NextPhase(true);
  frame();  // the screen offers Done while arranging
  Click(*screen().done);
  EXPECT_EQ(screen().CurrentPhase(), 2);
  EXPECT_TRUE(screen().pack->object().activeFlag());
  EXPECT_EQ(engine::Engine::current().service<engine::Vibration>().pulses().back(), 25);
  // The button has already taken the step from 1 to 2. If this call counted again, the phase would
  // reach 3 and Pack would be gone before the player pressed it.
  screen().NextPhase(false);  // the last product lands in the box
  EXPECT_EQ(screen().CurrentPhase(), 2);
  EXPECT_TRUE(screen().pack->object().activeFlag());
  Click(*screen().pack);
  EXPECT_EQ(screen().CurrentPhase(), 3);
  EXPECT_EQ(game().levelController->closeBox->currentState(), "Close");
}

TEST_F(ScreenTest, TheArrangeTutorialComesAfterASecondAndAHalf) {
  screen().EnableUI();
  EXPECT_TRUE(screen().tutorials[0]->activeFlag());  // TutorCount 0
  screen().NextPhase(true);
  EXPECT_EQ(screen().level->text, "ORDER 1 - <color=#0AED40>ARRANGE");
  // 1.4 s and then 0.2 s more bracket the 1.5 s delay; until it ends the picking hint stays up,
  // and the tutorial then takes its place.
  Seconds(1.4);
  EXPECT_FALSE(screen().tutorials[1]->activeFlag());
  EXPECT_TRUE(screen().pickItem->activeFlag());
  Seconds(0.2);
  EXPECT_TRUE(screen().tutorials[1]->activeFlag());
  EXPECT_FALSE(screen().pickItem->activeFlag());
  screen().DisableTutorial();
  EXPECT_FALSE(screen().tutorials[1]->activeFlag());
}

TEST_F(ScreenTest, ASwitchRaisesTheBlockerAndActsOnALaterFrameInRealTime) {
  engine::SceneObject& blocker = scene().create("Raycast");
  ui().raycast = blocker;
  engine::SceneObject& win = scene().create("Win");
  win.setActive(false);
  ui().win = win;
  // A paused game must still be able to change screens, so the wait may not depend on scaled time;
  // the switch itself sets the scale back to 1.
  engine_.time().timeScale = 0;
  ui().UIState(UISTATE::WIN, 0.5f);
  EXPECT_TRUE(blocker.activeFlag());
  Seconds(0.4);
  EXPECT_FALSE(win.activeFlag());
  Seconds(0.2);  // real time runs at time scale 0
  EXPECT_TRUE(win.activeFlag());
  EXPECT_FALSE(screen().object().activeFlag());
  EXPECT_FALSE(blocker.activeFlag());
  EXPECT_EQ(ui().currState, UISTATE::WIN);
  EXPECT_EQ(engine_.time().timeScale, 1);

  ui().UIState(UISTATE::LOSE, 0);
  // Even without a delay the switch is given a frame before its result is read.
  frame();
  EXPECT_EQ(ui().currState, UISTATE::LOSE);
  EXPECT_TRUE(win.activeFlag());  // no screen belongs to it
}

}  // namespace

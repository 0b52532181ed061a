// The camera and cart staging of an order, on the virtual clock: the four timelines, the view
// angles, and a move on another view started while a re-aim on the same view still runs.
#include "tests/gameplay/fixture.h"

namespace {

using engine::Vec3;

// No order is started here: the tests call NextPos themselves and sample the state just before and
// just after each moment of a timeline. The screen is switched on first so that its hiding can be
// seen.
class StagingTest : public GameplayTest {
 protected:
  void SetUp() override {
    LoadStage();
    LoadLevel();
    game().IsGameplay(true);
    screen().object().setActive(true);
  }
  // Settled on view 1, as after the start of an order.
  void StartOnViewOne() {
    // The jump to the first view is over after a third of a second, so 0.5 s leaves nothing
    // running. It also leaves TempPhase at 1, which the later counts build on.
    game().NextPos(1, true);
    Seconds(0.5);
    ASSERT_FALSE(game().IsTransition());
  }
  // Compares positions only, not the direction of view. The view is used as an index, so the box
  // is asked for as 0, although NextPos takes -1 for it.
  bool CameraAt(int view) const {
    return glm::distance(camera().transform().position(), game().camPos[size_t(view)]->transform().position()) < 1e-3f;
  }
  bool CartAt(int view) const {
    return glm::distance(game().levelController->cart->transform().position(),
                         game().cartPos[size_t(view)]->transform().position()) < 1e-3f;
  }
  // The views are set by their horizontal angle while the camera holds a vertical one; converting
  // with the camera's own aspect keeps the expected values right on any screen shape.
  float AngleFor(float horizontal) const { return GameManager::CalcVertivalFOV(horizontal, camera().aspect()); }
  bool WrongMarks() const { return screen().wrongItems[0]->activeFlag(); }
  bool ScreenShown() const { return screen().object().activeFlag(); }
};

TEST_F(StagingTest, StartOfAnOrderJumpsToTheFirstViewAfterAThirdOfASecond) {
  game().NextPos(3, true);
  EXPECT_TRUE(WrongMarks());
  EXPECT_TRUE(game().IsTransition());
  EXPECT_TRUE(game().PickPhase());
  EXPECT_EQ(game().TempPhase(), 1);
  EXPECT_EQ(game().latestCamID, 3);
  // The hiding and the clearing of the marks come with the first frame, not inside the call; until
  // then the marks are still up.
  frame();
  EXPECT_FALSE(ScreenShown());
  EXPECT_FALSE(WrongMarks());
  EXPECT_EQ(screen().ShownCamID(), 3);
  Seconds(0.25);
  EXPECT_FALSE(CameraAt(3));
  EXPECT_TRUE(game().IsTransition());
  Seconds(0.1);
  EXPECT_TRUE(CameraAt(3));
  EXPECT_TRUE(CartAt(3));
  EXPECT_NEAR(camera().viewAngle, AngleFor(56.5f), 1e-3);
  EXPECT_TRUE(ScreenShown());
  EXPECT_FALSE(game().IsTransition());
}

TEST_F(StagingTest, NextLineOnAnotherViewSwitchesAtOneSecondAndArrivesAtOneAndAHalf) {
  StartOnViewOne();
  game().NextPos(2, false);
  EXPECT_TRUE(WrongMarks());
  EXPECT_TRUE(game().IsTransition());
  EXPECT_EQ(game().TempPhase(), 2);
  // Samples at 0.95, 1.05, 1.45 and 1.55 s bracket both steps: at 1 s the cart jumps and the
  // screen hides, and the camera then travels until 1.5 s.
  Seconds(0.95);
  EXPECT_TRUE(ScreenShown());
  EXPECT_TRUE(CartAt(1));
  EXPECT_TRUE(CameraAt(1));
  Seconds(0.1);
  EXPECT_FALSE(ScreenShown());
  EXPECT_FALSE(WrongMarks());
  EXPECT_TRUE(CartAt(2));
  EXPECT_FALSE(CameraAt(2));
  Seconds(0.4);
  EXPECT_TRUE(game().IsTransition());
  Seconds(0.1);
  EXPECT_TRUE(CameraAt(2));
  EXPECT_TRUE(ScreenShown());
  EXPECT_FALSE(game().IsTransition());
}

TEST_F(StagingTest, NextLineOnTheSameViewNeitherHidesNorMarksATransition) {
  StartOnViewOne();
  // Puts the cart out of place, as it already stands at view 1 and CartAt(1) would otherwise pass
  // without the move doing anything.
  game().levelController->cart->transform().setPosition(Vec3(50.f));
  game().NextPos(1, false);
  EXPECT_EQ(game().TempPhase(), 2);
  EXPECT_FALSE(game().IsTransition());
  EXPECT_FALSE(WrongMarks());
  frame();
  frame();
  EXPECT_TRUE(CartAt(1));
  // Outlasts the 0.5 s re-aim, so the camera is checked at rest.
  Seconds(0.6);
  EXPECT_TRUE(ScreenShown());
  EXPECT_TRUE(CameraAt(1));
}

TEST_F(StagingTest, LastLineTurnsToTheBoxAndEndsPickingAtOnce) {
  StartOnViewOne();
  const int phase = screen().CurrentPhase();
  // The value -1 stands for no further line: the camera and cart go to pose 0, while latestCamID
  // keeps the last picking view and TempPhase does not count up.
  game().NextPos(-1, false);
  EXPECT_FALSE(game().PickPhase());
  EXPECT_EQ(screen().CurrentPhase(), phase + 1);
  EXPECT_EQ(game().latestCamID, 1);
  // Picking ends within the call, but the staging keeps the timing of a change of view: the cart
  // moves at 1 s and the camera arrives by 1.55 s.
  Seconds(0.95);
  EXPECT_TRUE(CartAt(1));
  EXPECT_TRUE(CameraAt(1));
  Seconds(0.1);
  EXPECT_TRUE(CartAt(0));
  EXPECT_FALSE(CameraAt(0));
  Seconds(0.5);
  EXPECT_TRUE(CameraAt(0));
  EXPECT_NEAR(camera().viewAngle, AngleFor(40.f), 1e-3);
  EXPECT_EQ(game().latestCamID, 1);
  EXPECT_EQ(game().TempPhase(), 1);
}

TEST_F(StagingTest, ViewsFromNineOnAreWider) {
  game().NextPos(9, true);
  Seconds(0.5);
  EXPECT_NEAR(camera().viewAngle, AngleFor(73.f), 1e-3);
  EXPECT_GT(camera().viewAngle, AngleFor(56.5f));
}

TEST_F(StagingTest, AnOlderReAimEndingLateDoesNotLiftTheTransitionOfALaterMove) {
  StartOnViewOne();
  game().NextPos(1, false);  // same view: a 0.5 s re-aim
  // The re-aim would end at 0.5 s and the second move, begun at 0.2 s, at 1.7 s. The checks at 0.7
  // and 1.65 s fall between the two ends, where a completion of the first that cleared the flag
  // would show; the last is at 1.75 s.
  Seconds(0.2);
  game().NextPos(2, false);  // another view before the re-aim has ended
  ASSERT_TRUE(game().IsTransition());
  Seconds(0.5);  // the re-aim has ended
  EXPECT_TRUE(game().IsTransition());
  Seconds(0.95);  // 1.45 s after the second move
  EXPECT_TRUE(game().IsTransition());
  Seconds(0.1);
  EXPECT_FALSE(game().IsTransition());
  EXPECT_TRUE(CameraAt(2));
  EXPECT_TRUE(ScreenShown());
}

TEST_F(StagingTest, AViewWithoutAPoseIsReportedAndTheOrderGoesOn) {
  // One past the last index is the smallest view without a pose. Both messages are expected with
  // the same entry count, so camPos and cartPos must be equally long.
  const int beyond = int(game().camPos.size());  // the views count from 0, none missing
  game().NextPos(beyond, true);
  const std::string entries = " (" + std::to_string(beyond) + " entries)";
  EXPECT_TRUE(ErrorSays("camID " + std::to_string(beyond) + " has no pose in camPos" + entries));
  EXPECT_TRUE(ErrorSays("camID " + std::to_string(beyond) + " has no pose in cartPos" + entries));
  EXPECT_EQ(game().TempPhase(), 1);
  // The missing pose must not leave the flag set or the screen hidden, or the player could not go
  // on with the order.
  Seconds(0.5);
  EXPECT_FALSE(game().IsTransition());
  EXPECT_TRUE(ScreenShown());
}

}  // namespace

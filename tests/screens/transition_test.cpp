// The transition screen's two fades, timed in real time from the call: the state transition
// (covered and switched at 0.3 s, gone at 0.6 s, also while game time stands still) and the
// level reload (covered at delay + 0.3 s, the level scene rebuilt, the menu shown, gone 0.8 s
// after the load); and a transition started while another is fading out.
#include "engine/time.h"
#include "gameplay/level_controller.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_transition.h"

namespace {

constexpr double kSlack = 2.5 * (1.0 / 60);  // a switch lands a frame after its routine step

class TransitionTest : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ui().transition);
    screen = ui().transition->get<UITransition>();
    ASSERT_TRUE(screen && screen->background);
  }
  bool Showing() { return ui().transition->activeFlag(); }
  float Alpha() const { return screen->background->alpha(); }

  UITransition* screen = nullptr;
};

TEST_F(TransitionTest, StateTransitionSwitchesCoveredAndUncoversInRealTime) {
  struct Case {
    const char* name;
    UISTATE state;
    double timeScale;
  };
  const Case cases[] = {
      {"into play", UISTATE::INGAME, 1},
      {"into play, game time stopped", UISTATE::INGAME, 0},
      {"to the result, game time stopped", UISTATE::RESULT, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui().UIState(UISTATE::MENU, 0);
    Seconds(0.1);
    engine_.time().timeScale = c.timeScale;
    ui().StartTransition(c.state);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(ui().raycast->activeFlag());

    const double switched = TimeUntil(1, [&] { return ui().currState == c.state; });
    EXPECT_GE(switched, 0.3);
    EXPECT_LE(switched, 0.3 + kSlack);
    // Covered when the screens change; the fade out began a frame before, with the call.
    EXPECT_GT(Alpha(), 0.85f);
    EXPECT_FALSE(ui().raycast->activeFlag());

    const double gone = TimeUntil(1, [&] { return !Showing(); });
    EXPECT_NEAR(switched + gone, 0.6, kSlack);
    EXPECT_FLOAT_EQ(Alpha(), 0.f);
  }
}

TEST_F(TransitionTest, LevelReloadCoversRebuildsTheLevelShowsTheMenuThenUncovers) {
  ui().UIState(UISTATE::ORDER, 0);
  Seconds(0.1);
  ASSERT_FALSE(ui().mainMenu->activeFlag());
  const engine::Ref<LevelController> before = game().levelController;
  ASSERT_TRUE(before);

  constexpr double kDelay = 0.5;
  ui().StartTransition(kDelay, true);
  EXPECT_TRUE(Showing());
  Seconds(kDelay);
  EXPECT_LT(Alpha(), 0.1f);  // the delay goes by uncovered
  const double covered = TimeUntil(1, [&] { return Alpha() >= 1.f; });
  EXPECT_NEAR(kDelay + covered, kDelay + 0.3, kSlack);

  // The level scene is made again while covered; the menu comes once it is done.
  const double menu = TimeUntil(2, [&] { return ui().mainMenu->activeFlag(); });
  ASSERT_GE(menu, 0.0);
  EXPECT_FALSE(before);
  EXPECT_TRUE(game().levelController);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FLOAT_EQ(Alpha(), 1.f);

  const double gone = TimeUntil(2, [&] { return !Showing(); });
  EXPECT_NEAR(gone, 0.8, kSlack);  // the menu came a frame after the load's end
}

TEST_F(TransitionTest, TransitionStartedWhileAnotherFadesOutKeepsTheScreenCoveredUntilItsEnd) {
  ui().StartTransition(UISTATE::ORDER);
  Seconds(0.45);  // the first is fading out
  ASSERT_LT(Alpha(), 1.f);
  ui().StartTransition(0, true);

  // The first one's fade-out would end at 0.6 s: the screen stays for the reload.
  const double menu = TimeUntil(3, [&] { return ui().currState == UISTATE::MENU && ui().mainMenu->activeFlag(); });
  ASSERT_GE(menu, 0.0);
  EXPECT_TRUE(Showing());
  EXPECT_FLOAT_EQ(Alpha(), 1.f);
  const double gone = TimeUntil(2, [&] { return !Showing(); });
  EXPECT_NEAR(gone, 0.8, kSlack);
}

}  // namespace

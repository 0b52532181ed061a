// A dialog's opening and closing: the panel's scale, the fade of everything in it, the content
// hidden once closed, all on real time, and the dialog whole again when its screen next opens.
#include "templates/ui_kit/dialog_motion.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/palette.h"
#include "tests/ui_kit/kit_fixture.h"

namespace {

using engine::Vec2;

class DialogMotionTest : public KitTest {
 protected:
  DialogMotionTest()
      : screen_(kit::addBox(root(), "Screen", {Vec2(0.5f), {1080.f, 1920.f}, Vec2(0.f)})),
        dialog_(kit::addDialog(screen_, "Dialog", 600.f, "TITLE")),
        button_(kit::addButton(dialog_.panel.root, "Go", {0.5f, 0.f}, {0.f, 40.f}, {.label = "Go"})),
        player_(kit::addDialogMotion(screen_, dialog_)) {}

  float panelScale() const { return dialog_.panel.root.transform().localScale().x; }
  // Seconds of frames at 1/60 s.
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) frame();
  }

  engine::SceneObject& screen_;
  kit::Dialog dialog_;
  kit::KitButton button_;
  engine::AnimationPlayer& player_;
};

TEST_F(DialogMotionTest, OpensWithASmallOvershootAndClosesFadedAndHiddenEvenWhenTheGameIsPaused) {
  engine_.time().timeScale = 0;  // a paused game's dialog moves all the same
  frame();
  EXPECT_LT(panelScale(), 0.9f) << "opening starts small";
  float largest = 0.f;
  for (int i = 0; i < 20; ++i) {
    frame();
    largest = std::max(largest, panelScale());
  }
  EXPECT_GT(largest, 1.005f) << "a small overshoot";
  EXPECT_LT(largest, 1.06f);
  EXPECT_FLOAT_EQ(panelScale(), 1.f);

  const float veilAlpha = dialog_.veil.alpha();
  const float topAlpha = button_.face->topColour->w;
  ASSERT_TRUE(player_.play(kit::kDialogClose));
  run(0.1);
  EXPECT_TRUE(dialog_.root.activeInScene());
  EXPECT_NEAR(dialog_.veil.alpha(), veilAlpha * 0.5f, veilAlpha * 0.15f) << "half way through the fade";
  EXPECT_NEAR(button_.face->topColour->w, topAlpha * 0.5f, 0.15f) << "a gradient fades at both ends";
  EXPECT_LT(panelScale(), 1.f);
  run(0.15);
  EXPECT_FLOAT_EQ(panelScale(), kit::kDialogSmallScale);
  EXPECT_FALSE(dialog_.root.activeFlag()) << "nothing invisible is left to take a press";
  EXPECT_EQ(dialog_.veil.alpha(), 0.f);

  // The screen is hidden and shown again: the dialog is whole, and opens again.
  screen_.setActive(false);
  EXPECT_TRUE(dialog_.root.activeFlag());
  EXPECT_EQ(dialog_.veil.alpha(), veilAlpha);
  EXPECT_EQ(button_.face->topColour->w, topAlpha);
  EXPECT_EQ(dialog_.title.alpha(), kit::palette().textOnPanel.w);
  screen_.setActive(true);
  frame();
  EXPECT_LT(panelScale(), 0.9f);
  run(0.3);
  EXPECT_FLOAT_EQ(panelScale(), 1.f);
  EXPECT_EQ(player_.currentState(), kit::kDialogOpen);
}

TEST_F(DialogMotionTest, HiddenHalfWayThroughTheCloseItComesBackWhole) {
  run(0.3);
  const float veilAlpha = dialog_.veil.alpha();
  player_.play(kit::kDialogClose);
  run(0.1);
  screen_.setActive(false);
  run(0.3);  // the fade, stopped, does not go on while hidden
  EXPECT_EQ(dialog_.veil.alpha(), veilAlpha);
  EXPECT_TRUE(dialog_.root.activeFlag());
}

TEST_F(DialogMotionTest, KeepingTheVeilFadesAndHidesThePanelAlone) {
  engine::SceneObject& other = kit::addBox(root(), "Other", {Vec2(0.5f), {1080.f, 1920.f}, Vec2(0.f)});
  const kit::Dialog dialog = kit::addDialog(other, "Dialog", 600.f, "PAUSED");
  engine::AnimationPlayer& player = kit::addDialogMotion(other, dialog, /*keepVeil=*/true);
  run(0.3);
  const float veilAlpha = dialog.veil.alpha();
  player.play(kit::kDialogClose);
  run(0.3);
  EXPECT_FALSE(dialog.panel.root.activeFlag());
  EXPECT_TRUE(dialog.root.activeInScene());
  EXPECT_EQ(dialog.veil.alpha(), veilAlpha);
}

}  // namespace

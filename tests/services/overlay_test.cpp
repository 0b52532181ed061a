/*
 * Drives the panel shown over a rewarded video through a real show: a manager with a loaded video
 * starts it, virtual time is advanced, and the panel's text, place among the scene roots and press
 * targets are read back. Each show ends by running out, by a press on the close button or by the
 * panel being destroyed, and the probe counts whether the reward was paid.
 */
#include "engine/input/input.h"
#include "engine/ui/ui_input.h"
#include "tests/services/fixture.h"

namespace {

class OverlayTest : public ServicesTest {
 protected:
  const RewardedVideoOverlay& showing(AdsManager& m) {
    m.ShowRewardedVideo(probe.success(), probe.failure());
    EXPECT_NE(ads().overlay(), nullptr);
    return *ads().overlay();
  }
  static engine::Vec2 centre(const engine::SceneObject& o) {
    const auto rect = engine::uiScreenRect(o);
    EXPECT_TRUE(rect);
    return rect ? rect->position + rect->size * 0.5f : engine::Vec2(0.f);
  }
  RewardProbe probe;
};

TEST_F(OverlayTest, CountsDownOverTheWholeScreenAndGoesWhenDone) {
  AdsManager& m = readyManager();
  scene().create("LevelScene");  // the game's own roots lie below it
  const RewardedVideoOverlay& view = showing(m);
  // A Ref tests false once its object is destroyed, so it can still be asked after the show has
  // ended.
  const engine::Ref<engine::SceneObject> root = view.root();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name(), "[ADS]RewardedVideo");
  EXPECT_EQ(scene().roots().back().get(), root.get());
  EXPECT_EQ(view.countdown()->text, "Reward in 5 s");

  // After 2.2 of 5 s, 2.8 s are left, which the text rounds up to 3.
  seconds(2.2);
  EXPECT_EQ(view.countdown()->text, "Reward in 3 s");
  EXPECT_NEAR(view.progress()->value(), 2.2f / 5.f, 0.02f);
  // Made while the video plays, yet drawn below it.
  scene().create("RebuiltLevel");
  // One frame is enough for the panel to become the last root again.
  seconds(1.0 / 60);
  EXPECT_EQ(scene().roots().back().get(), root.get());

  // Anywhere but the close button, a press stops at the panel.
  const engine::Ref<engine::SceneObject> middle = engine::uiPressTargetAt(engine::Vec2(270, 480));
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->name(), "Backdrop");
  EXPECT_EQ(engine::uiPressTargetAt(centre(view.closeButton()->object()))->name(), "Close");

  seconds(3);
  EXPECT_EQ(probe.paid, 1);
  EXPECT_FALSE(root) << "the panel is gone";
}

TEST_F(OverlayTest, APressOnTheCloseButtonSkips) {
  AdsManager& m = readyManager();
  const RewardedVideoOverlay& view = showing(m);
  const engine::Ref<engine::SceneObject> root = view.root();
  const engine::Vec2 at = centre(view.closeButton()->object());
  auto& input = engine_.service<engine::Input>();
  input.pointerDown(at);
  seconds(1.0 / 60);
  input.pointerUp(at);
  seconds(0.1);
  EXPECT_FALSE(ads().showing());
  EXPECT_FALSE(root);
  // Longer than the whole 5 s video, so a reward merely delayed by the skip would show up.
  seconds(6);
  EXPECT_EQ(probe.paid, 0);
}

TEST_F(OverlayTest, APanelTakenDownFromOutsideEndsTheShowAsUnknown) {
  AdsManager& m = readyManager();
  const RewardedVideoOverlay& view = showing(m);
  scene().destroy(*view.root());
  seconds(0.1);
  EXPECT_FALSE(ads().showing());
  EXPECT_TRUE(logged("Advertising: Rewarded_Android ended UNKNOWN"));
  EXPECT_EQ(probe.paid, 0);
}

TEST_F(OverlayTest, CountsInRealTime) {
  AdsManager& m = readyManager();
  showing(m);
  engine_.time().timeScale = 0;
  seconds(5.5);
  EXPECT_EQ(probe.paid, 1);
}

}  // namespace

/*
 * Drives the pointer functions directly, without running frames, against widgets on a canvas whose
 * units are pixels, so box positions and tap positions share the same numbers. A down, move or up
 * returns whether the UI took it, and a false leaves it to the 3D scene. Buttons append their
 * names to one string, which shows who was clicked and in what order. The last test reads the
 * widget lists and screen rectangles instead of clicking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_input.h"
#include "tests/ui/ui_fixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::ui::Button;

namespace {

class PointerTest : public UiTest {
 protected:
  // A button made as screens make them: an image that takes presses, a label on top.
  Button& button(const std::string& name, Vec2 at, Vec2 size = Vec2(100, 50), SceneObject* parent = nullptr) {
    auto& o = box(name, at, size, parent);
    o.add<engine::ui::Image>();
    auto& b = o.add<Button>();
    // The name is captured by value because the handler runs after this call has returned, when
    // the caller's temporary string is gone.
    b.onClick.add([this, name] { clicks += name + ";"; });
    // The label is a child the size of its button, so it is the topmost widget wherever the button
    // is tapped.
    auto& label = box(name + " label", Vec2(0.f), size, &o).add<engine::ui::Text>();
    // The tags let the automation test check that listed text comes without them.
    label.text = "<b>" + name + "</b>";
    return b;
  }
  // Reports the press, not the release. The release at the same point leaves nothing held for the
  // next tap.
  bool tap(Vec2 at) {
    const bool took = engine::uiPointerDown(at);
    engine::uiPointerUp(at);
    return took;
  }
  std::string clicks;
};

TEST_F(PointerTest, ButtonClicksWhenReleasedOverItself) {
  button("play", Vec2(100, 100));
  EXPECT_TRUE(tap(Vec2(150, 120)));  // on its label: goes up to the button
  EXPECT_EQ(clicks, "play;");

  EXPECT_TRUE(engine::uiPointerDown(Vec2(150, 120)));
  // The UI took the press, so it also takes the move and the release, even over empty canvas.
  EXPECT_TRUE(engine::uiPointerMove(Vec2(300, 300)));
  EXPECT_TRUE(engine::uiPointerUp(Vec2(300, 300)));  // released elsewhere
  EXPECT_EQ(clicks, "play;");

  EXPECT_FALSE(engine::uiPointerDown(Vec2(300, 300)));  // nothing there: the 3D scene's press
  // The release is over the button, but its press began on nothing, so it neither counts as UI nor
  // clicks.
  EXPECT_FALSE(engine::uiPointerUp(Vec2(150, 120)));
  EXPECT_EQ(clicks, "play;");
}

TEST_F(PointerTest, PressedButtonReleasedOverAnotherClicksNeither) {
  button("a", Vec2(0, 0));
  button("b", Vec2(200, 0));
  engine::uiPointerDown(Vec2(50, 25));
  engine::uiPointerUp(Vec2(250, 25));
  EXPECT_EQ(clicks, "");
}

TEST_F(PointerTest, NonInteractableButtonSwallowsThePressWithoutClicking) {
  auto& b = button("buy", Vec2(100, 100));
  b.interactable = false;
  // Still true: a button that cannot be used keeps the press from reaching the scene behind it.
  EXPECT_TRUE(tap(Vec2(150, 120)));
  EXPECT_EQ(clicks, "");
  b.interactable = true;
  tap(Vec2(150, 120));
  EXPECT_EQ(clicks, "buy;");
}

TEST_F(PointerTest, TopmostWidgetTakesThePress) {
  button("under", Vec2(100, 100));
  // The first button covers x 100 to 200 and y 100 to 150, this one x 120 to 220 and y 110 to 160.
  // So (150, 120) is in both and (105, 105) in the first alone.
  button("over", Vec2(120, 110));  // later in the hierarchy: drawn on top
  tap(Vec2(150, 120));
  EXPECT_EQ(clicks, "over;");
  tap(Vec2(105, 105));  // only under the first one
  EXPECT_EQ(clicks, "over;under;");
}

TEST_F(PointerTest, BlockerOnTopSwallowsEveryPress) {
  button("play", Vec2(100, 100));
  auto& blocker = box("raycast", Vec2(0.f), Vec2(540, 960));
  // An image takes presses whatever its colour, and needs no button to do so.
  blocker.add<engine::ui::Image>().colour = engine::Colour(0.f);
  EXPECT_TRUE(tap(Vec2(150, 120)));
  EXPECT_TRUE(tap(Vec2(500, 900)));
  EXPECT_EQ(clicks, "");
  EXPECT_EQ(engine::uiPressTargetAt(Vec2(150, 120)).get(), &blocker);

  blocker.setActive(false);  // lowered
  tap(Vec2(150, 120));
  EXPECT_EQ(clicks, "play;");
}

TEST_F(PointerTest, ImagesThatTakeNoPressesAndLabelsLetPressesThrough) {
  button("play", Vec2(100, 100));
  auto& glow = box("glow", Vec2(0.f), Vec2(540, 960)).add<engine::ui::Image>();
  glow.takesPresses = false;
  box("caption", Vec2(0.f), Vec2(540, 960)).add<engine::ui::Text>().text = "Day 3";
  tap(Vec2(150, 120));
  EXPECT_EQ(clicks, "play;");
  // The image and the caption both cover this point, yet neither takes the press.
  EXPECT_FALSE(tap(Vec2(400, 400)));
}

TEST_F(PointerTest, HiddenOrDisabledUiTakesNoPresses) {
  auto& b = button("play", Vec2(100, 100));
  struct Case {
    const char* name;
    std::function<void(bool)> show;
  };
  const Case cases[] = {
      {"inactive object", [&](bool on) { b.object().setActive(on); }},
      {"inactive canvas", [&](bool on) { canvasObject().setActive(on); }},
      {"disabled canvas", [&](bool on) { canvas().setEnabled(on); }},
      {"disabled button and image", [&](bool on) {
         // Both have to go: an enabled image takes presses by itself, as the blocker test shows.
         b.setEnabled(on);
         b.object().get<engine::ui::Image>()->setEnabled(on);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(false);
    EXPECT_FALSE(tap(Vec2(150, 120)));
    // Shown again so that the next case fails or passes by its own switch, not by this one.
    c.show(true);
  }
  EXPECT_EQ(clicks, "");
  // Widgets outside any canvas are no UI.
  auto& loose = scene().create("loose");
  loose.add<engine::ui::Rect>().setSize(Vec2(2000));
  loose.add<Button>();
  EXPECT_FALSE(tap(Vec2(10, 10)));
}

TEST_F(PointerTest, ToggleFlipsOnReleaseOverItAndRespectsItsGroup) {
  auto& g = scene().create("group", &canvasObject()).add<engine::ui::ToggleGroup>();
  auto& a = box("a", Vec2(0, 0), Vec2(50)).add<engine::ui::Toggle>();
  auto& b = box("b", Vec2(100, 0), Vec2(50)).add<engine::ui::Toggle>();
  a.setGroup(&g);
  b.setGroup(&g);
  a.setOn(true);
  tap(Vec2(125, 25));
  EXPECT_TRUE(b.on());
  EXPECT_FALSE(a.on());
  tap(Vec2(125, 25));  // the one on stays on: the group does not allow none
  EXPECT_TRUE(b.on());
  // Being non-interactable stops taps on b itself, but does not stop a from being switched on. The
  // later tap on b then changes nothing.
  b.interactable = false;
  tap(Vec2(25, 25));
  EXPECT_TRUE(a.on());
  a.interactable = false;
  tap(Vec2(125, 25));
  EXPECT_TRUE(a.on());
}

TEST_F(PointerTest, SliderFollowsAPointerPressedOnIt) {
  auto& bar = box("volume", Vec2(100, 100), Vec2(200, 20));
  auto& slider = bar.add<engine::ui::Slider>();
  // The bar runs from x 100 to 300, so 150 is (150 - 100) / 200 = 0.25.
  engine::uiPointerDown(Vec2(150, 110));
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  // Far outside the bar in both directions: the held slider still follows, and its value stops at
  // 1.
  engine::uiPointerMove(Vec2(400, 500));
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
  engine::uiPointerUp(Vec2(400, 500));
  // Would bring the value to 0 if the slider were still held.
  engine::uiPointerMove(Vec2(100, 110));
  EXPECT_FLOAT_EQ(slider.value(), 1.f);
}

TEST_F(PointerTest, WidgetListsForAutomation) {
  auto& b = button("play", Vec2(100, 100));
  b.interactable = false;
  const auto all = engine::uiWidgets();
  ASSERT_EQ(all.size(), 3u);  // canvas, button, label: back to front
  EXPECT_EQ(all[0].object.get(), &canvasObject());
  EXPECT_EQ(all[1].object.get(), &b.object());
  // The two flags are separate: this button cannot be clicked but still takes presses.
  EXPECT_FALSE(all[1].interactable);
  EXPECT_TRUE(all[1].takesPresses);
  EXPECT_EQ(all[2].text, "play");

  const auto here = engine::uiWidgetsAt(Vec2(150, 120));
  ASSERT_EQ(here.size(), 3u);
  EXPECT_EQ(here[0].text, "play");  // topmost first
  EXPECT_EQ(here[2].object.get(), &canvasObject());
  // The label is topmost here, but the press target is the button it belongs to.
  EXPECT_EQ(engine::uiPressTargetAt(Vec2(150, 120)).get(), &b.object());

  const auto rect = engine::uiScreenRect(b.object());
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->position, Vec2(100, 100));
  EXPECT_EQ(rect->size, Vec2(100, 50));
  // An object with no rectangle and no canvas has no place on the screen, so the result is empty.
  EXPECT_FALSE(engine::uiScreenRect(scene().create("3d")).has_value());
}

}  // namespace

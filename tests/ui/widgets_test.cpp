/*
 * Checks the widgets through their own methods rather than through pointer events: toggles and
 * their groups, button clicks and messages, the copying of a wired screen, slider ranges and
 * tagged text. Toggles made by the helper write each change their handlers see into one shared
 * list, so a test can compare both the number and the order of changes. No frames are run, so the
 * results have to hold as soon as a call returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/visual.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/ui/ui_fixture.h"

using engine::SceneObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Toggle;
using engine::ui::ToggleGroup;

namespace {

class WidgetTest : public UiTest {
 protected:
  // A toggle that records each change its handler sees.
  Toggle& toggle(const std::string& name, ToggleGroup* group = nullptr, bool on = false) {
    auto& t = box(name, Vec2(0.f), Vec2(10.f)).add<Toggle>();
    // The starting state and the group are set before the handler is added, so the list holds just
    // what the test itself causes.
    t.setOnQuietly(on);
    t.setGroup(group);
    t.onChange.add([this, name](bool value) { changes.push_back(name + (value ? " on" : " off")); });
    return t;
  }
  ToggleGroup& group(bool allowAllOff = false) {
    auto& g = scene().create("group", &canvasObject()).add<ToggleGroup>();
    g.allowAllOff = allowAllOff;
    return g;
  }
  std::vector<std::string> changes;
};

TEST_F(WidgetTest, ToggleHandlerRunsOnlyOnARealChange) {
  auto& t = toggle("sound");
  t.setOn(false);
  EXPECT_TRUE(changes.empty());
  t.setOn(true);
  t.setOn(true);
  // Goes off without telling the handler. The flip then turns it on, which gives the second "sound
  // on"; had the quiet call done nothing, the flip would have recorded "sound off".
  t.setOnQuietly(false);
  t.flip();
  EXPECT_EQ(changes, (std::vector<std::string>{"sound on", "sound on"}));
}

TEST_F(WidgetTest, ToggleShowsItsCheckmark) {
  auto& t = toggle("sound");
  auto& mark = box("mark", Vec2(0.f), Vec2(5.f), &t.object()).add<engine::ui::Image>();
  t.checkmark = engine::Ref<engine::ui::Visual>(mark);
  t.setOn(true);
  // The mark is shown and hidden through its alpha; its object stays active.
  EXPECT_EQ(mark.alpha(), 1.f);
  t.setOn(false);
  EXPECT_EQ(mark.alpha(), 0.f);
}

TEST_F(WidgetTest, GroupKeepsAtMostOneOn) {
  auto& g = group();
  auto& a = toggle("a", &g, true);
  auto& b = toggle("b", &g);
  auto& c = toggle("c", &g);
  b.setOn(true);
  EXPECT_FALSE(a.on());
  EXPECT_TRUE(b.on());
  EXPECT_FALSE(c.on());
  // The toggle giving way reports before the one that takes over, and c, which never changed,
  // reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
  EXPECT_EQ(g.firstOn(), &b);

  // The only one on cannot be switched off unless the group allows it.
  b.setOn(false);
  EXPECT_TRUE(b.on());
  g.allowAllOff = true;
  b.setOn(false);
  EXPECT_FALSE(g.anyOn());
}

TEST_F(WidgetTest, ToggleArrivingOnInAGroupWithOneOnGivesWay) {
  auto& g = group();
  auto& a = toggle("a", &g, true);
  // Made outside the group, so a and b can both be on until b joins.
  auto& b = toggle("b", nullptr, true);
  b.setGroup(&g);
  EXPECT_TRUE(a.on());
  // The newcomer is switched off, not the toggle already on in the group.
  EXPECT_FALSE(b.on());
}

TEST_F(WidgetTest, HiddenTogglesLeaveTheGroupUntilShownAgain) {
  auto& g = group();
  auto& a = toggle("a", &g, true);
  auto& b = toggle("b", &g);
  a.object().setActive(false);
  // Hiding the object takes its toggle out of the members at once, but leaves its own state on.
  EXPECT_EQ(g.members(), std::vector<Toggle*>{&b});
  b.setOn(true);
  EXPECT_TRUE(a.on());  // not in the group while hidden
  // Showing it puts it back in the group, where it counts as a newcomer and gives way to b.
  a.object().setActive(true);
  EXPECT_FALSE(a.on());  // came back on while another is on
}

TEST_F(WidgetTest, ButtonClicksOnlyWhenInteractableAndShown) {
  auto& b = box("play", Vec2(0.f), Vec2(10.f)).add<Button>();
  int clicks = 0;
  b.onClick.add([&] { ++clicks; });
  b.click();
  b.interactable = false;
  b.click();
  b.interactable = true;
  b.object().setActive(false);
  b.click();
  // The first click counts; the one while non-interactable and the one while hidden are dropped.
  EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, AHandlerKeepsItsOwnStateFromClickToClick) {
  auto& b = box("count", Vec2(0.f), Vec2(10.f)).add<Button>();
  std::vector<int> seen;
  // The counter lives inside the lambda. If each click ran a new copy of the handler, the list
  // would read 1, 1, 1.
  b.onClick.add([&seen, count = 0]() mutable { seen.push_back(++count); });
  b.click();
  b.click();
  b.click();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// Stands in for a screen's controller. Cloneable lets it be copied with its object, and the result
// of receive tells the sender whether the message was taken.
struct Screen : engine::Cloneable<Screen> {
  std::vector<std::string> received;
  bool receive(std::string_view operation) override {
    if (operation != "Next") return false;
    received.emplace_back(operation);
    return true;
  }
};

// A template's wiring survives copying: messages and groups point into the copy, handlers
// wired at run time do not come along.
TEST_F(WidgetTest, CopiedScreenKeepsItsWiringInsideTheCopy) {
  auto& original = box("shop", Vec2(0.f), Vec2(100.f));
  auto& controller = original.add<Screen>();
  auto& next = box("next", Vec2(0.f), Vec2(10.f), &original).add<Button>();
  next.sendOnClick(controller, "Next");
  // Fails the test if it ever runs. The original button is never clicked, so it could run only
  // from the copy.
  next.onClick.add([] { FAIL() << "run-time handlers are not copied"; });
  auto& g = original.add<ToggleGroup>();
  auto& skin0 = box("skin0", Vec2(0.f), Vec2(10.f), &original).add<Toggle>();
  auto& skin1 = box("skin1", Vec2(0.f), Vec2(10.f), &original).add<Toggle>();
  skin0.setGroup(&g);
  skin1.setGroup(&g);

  auto& copy = scene().createInstance(original, &canvasObject());
  auto* copiedController = copy.get<Screen>();
  auto* copiedNext = copy.findChild("next")->get<Button>();
  auto* copiedGroup = copy.get<ToggleGroup>();
  auto* copied0 = copy.findChild("skin0")->get<Toggle>();
  auto* copied1 = copy.findChild("skin1")->get<Toggle>();
  ASSERT_TRUE(copiedController && copiedNext && copiedGroup && copied0 && copied1);

  copiedNext->click();
  EXPECT_EQ(copiedController->received, std::vector<std::string>{"Next"});
  // A message still aimed at the original's controller would show up here.
  EXPECT_TRUE(controller.received.empty());

  EXPECT_EQ(copied0->group(), copiedGroup);
  EXPECT_EQ(copiedGroup->members(), (std::vector<Toggle*>{copied0, copied1}));
  copied0->setOn(true);
  // Switches off the copy's first toggle through the copied group, while the original group keeps
  // its own two members and their states.
  copied1->setOn(true);
  EXPECT_FALSE(copied0->on());
  EXPECT_FALSE(skin0.on());
  EXPECT_EQ(g.members().size(), 2u);
}

TEST_F(WidgetTest, ButtonMessageNobodyTakesIsAWarning) {
  auto& b = box("b", Vec2(0.f), Vec2(10.f)).add<Button>();
  auto& controller = canvasObject().add<Screen>();
  // Screen takes only "Next", so its receive returns false and the click ends in a logged warning.
  b.sendOnClick(controller, "Prev");
  b.click();
  EXPECT_TRUE(engine::Log::contains("'Prev'", engine::LogLevel::Warning));
}

TEST_F(WidgetTest, SliderKeepsItsValueInRangeAndFillsUpToIt) {
  auto& bar = box("bar", Vec2(0.f), Vec2(200.f, 20.f));
  auto& slider = bar.add<engine::ui::Slider>();
  auto& fill = scene().create("fill", &bar).add<engine::ui::Rect>();
  fill.stretch();
  slider.fillRect = engine::Ref<engine::ui::Rect>(fill);
  std::vector<float> seen;
  slider.onChange.add([&](float v) { seen.push_back(v); });

  slider.setValue(0.25f);
  // A quarter of the bar's width: 0.25 × 200 = 50.
  EXPECT_FLOAT_EQ(fill.actualSize().x, 50.f);
  slider.setValue(1.1f);
  EXPECT_EQ(slider.value(), 1.f);
  slider.setValue(2.f);  // already full: no change
  // A wider range leaves the value at 1 and calls no handler; only the fraction changes, to 1 /
  // 10.
  slider.setRange(0.f, 10.f);
  EXPECT_EQ(slider.value(), 1.f);
  EXPECT_FLOAT_EQ(slider.fraction(), 0.1f);
  // The value 1 no longer fits, so it is brought down to 0.5, and this does count as a change.
  slider.setRange(0.f, 0.5f);
  EXPECT_EQ(slider.value(), 0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.f, 0.5f}));
}

TEST_F(WidgetTest, TextReadsWithoutItsTags) {
  auto& t = box("reward", Vec2(0.f), Vec2(10.f)).add<engine::ui::Text>();
  t.text = "REWARD: +<sprite=22><color=#0AED40>150";
  EXPECT_EQ(t.plainText(), "REWARD: +150");
  // With rich text off the tags are ordinary characters and stay in the result.
  t.richText = false;
  EXPECT_EQ(t.plainText(), t.text);
}

}  // namespace

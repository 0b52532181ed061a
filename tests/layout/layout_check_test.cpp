// The layout check on small screens made for it: each fault it looks for is found, and what a
// layout means (a label on its card, a dialog over the screen below, a page waiting off the
// screen, a text set smaller to fit) passes.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "autoplay/layout_check.h"
#include "engine/platform.h"
#include "engine/render/font_atlas.h"
#include "engine/ui/button.h"
#include "templates/ui_kit/layout.h"
#include "testkit/fresh_engine_test.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using kit::Place;

// One row of the table: build fills an empty screen, and the check must then report exactly one
// fault containing the given piece of text, or none at all. The edge becomes the margin kept clear
// along the screen's sides.
struct Case {
  const char* name;
  std::function<void(SceneObject& screen)> build;
  const char* fault;  // a piece of the one fault expected; empty: the screen is clean
  float edge = 0.f;
};

// A shrinkTo of 1 holds the text at its full size, so one too long for its box stays too long; the
// case that may shrink lowers minFontSize afterwards.
engine::ui::Text& Text(SceneObject& parent, const char* name, const char* text, Place place, float size = 48.f) {
  return kit::addText(parent, name, text, {.size = size, .shrinkTo = 1.f}, place);
}
SceneObject& Card(SceneObject& parent, const char* name, Place place, float alpha = 1.f) {
  SceneObject& card = kit::addBox(parent, name, place);
  kit::addImage(card, {1.f, 1.f, 1.f, alpha});
  return card;
}
// Only a touch target, with no image or text, so the faults found on it concern its size and place
// alone.
void Button(SceneObject& parent, const char* name, Place place) { kit::addBox(parent, name, place).add<engine::ui::Button>(); }

// Each case must give a single fault, so its other measures stay within the rules. Cases that pass
// stand beside close relatives that fail: the button 20 and 2 units from the edges breaks a margin
// of 24, the one at 30 and 30 keeps it.
const Case kCases[] = {
    {"a text wider than its box", [](SceneObject& s) { Text(s, "Name", "Clearspring Water", {Vec2(0.5f), {200.f, 80.f}, Vec2(0.f)}); },
     "needs"},
    {"the same text set smaller to fit",
     [](SceneObject& s) {
       Text(s, "Name", "Clearspring Water", {Vec2(0.5f), {200.f, 80.f}, Vec2(0.f)}).minFontSize = 12.f;
     },
     ""},
    {"a name running into its count",
     [](SceneObject& s) {
       // Measured from the centre, the name's box runs from -270 to 70 and the count's from -90 to
       // 210, so they share 160 units.
       Text(s, "Name", "Clearspring", {Vec2(0.5f), {340.f, 80.f}, {-100.f, 0.f}});
       Text(s, "Count", "1/1", {Vec2(0.5f), {300.f, 80.f}, {60.f, 0.f}});
     },
     "run into each other"},
    {"a coin over the digits",
     [](SceneObject& s) {
       Text(s, "Amount", "1234567", {Vec2(0.5f), {400.f, 80.f}, Vec2(0.f)});
       // The coin covers -100 to -20 from the centre, well inside the amount's box, and is added
       // after the text.
       Card(s, "Coin", {Vec2(0.5f), Vec2(80.f), {-60.f, 0.f}});
     },
     "runs onto"},
    {"a label on its card", [](SceneObject& s) { Text(Card(s, "Card", {Vec2(0.5f), {400.f, 120.f}, Vec2(0.f)}), "Label", "PLAY", {Vec2(0.5f), {300.f, 100.f}, Vec2(0.f)}); },
     ""},
    {"a card's edge through a line",
     [](SceneObject& s) {
       Text(s, "Reward", "REWARD: +200", {Vec2(0.5f), {600.f, 100.f}, Vec2(0.f)});
       // The row reaches from -90 up to 10 while the text's box spans -50 to 50, so the row's
       // upper edge passes through the line instead of lying around it like the card in the case
       // before.
       Card(s, "Row", {Vec2(0.5f), {700.f, 100.f}, {0.f, -40.f}});
     },
     "runs onto"},
    {"a glow behind a headline",
     [](SceneObject& s) {
       SceneObject& burst = Card(s, "Burst", {Vec2(0.5f), Vec2(200.f), Vec2(0.f)});
       // The burst is 200 wide behind a box of 600, so its edges could cross the letters as the
       // row's do; the tag marks it as a backdrop, which a text may run over.
       burst.setTag(kit::kBackdropTag);
       Text(s, "Title", "AWESOME", {Vec2(0.5f), {600.f, 120.f}, Vec2(0.f)});
     },
     ""},
    {"a touch target under a thumb's size", [](SceneObject& s) { Button(s, "Small", {Vec2(0.5f), {300.f, 120.f}, Vec2(0.f)}); },
     "design units, under 144"},
    {"touch targets over each other",
     [](SceneObject& s) {
       // Both are 160 high, above the 144 limit, so the overlap is the only fault: one spans -150
       // to 150 and the other 50 to 350.
       Button(s, "Buy", {Vec2(0.5f), {300.f, 160.f}, Vec2(0.f)});
       Button(s, "Video", {Vec2(0.5f), {300.f, 160.f}, {200.f, 0.f}});
     },
     "lie over each other"},
    {"a button cut by the screen's edge", [](SceneObject& s) { Button(s, "Pause", {{1.f, 1.f}, Vec2(160.f), {60.f, 0.f}}); },
     "screen's edge"},
    {"a button in a notch's margin", [](SceneObject& s) { Button(s, "Pause", {{1.f, 1.f}, Vec2(160.f), {-20.f, -2.f}}); },
     "screen's edge", 24.f},
    {"the same button clear of the margin", [](SceneObject& s) { Button(s, "Pause", {{1.f, 1.f}, Vec2(160.f), {-30.f, -30.f}}); },
     "", 24.f},
    {"a page waiting off the screen",
     [](SceneObject& s) {
       // The page's left edge lies at 1400 - 400 = 1000 from the centre, beyond the screen's half
       // width of 540. Its button of 100 would be too small if it were in view.
       SceneObject& page = kit::addBox(s, "Page2", {Vec2(0.5f), {800.f, 600.f}, {1400.f, 0.f}});
       Button(page, "Skin", {Vec2(0.5f), Vec2(100.f), Vec2(0.f)});
     },
     ""},
    {"a faded text", [](SceneObject& s) { Text(s, "Gone", "Clearspring Water", {Vec2(0.5f), {100.f, 40.f}, Vec2(0.f)}).setAlpha(0.f); }, ""},
};

// A 1080 x 1920 screen with one canvas; screens are its children, as the game has them.
class LayoutCheckScene : public FreshEngineTest {
 protected:
  // The size is set before any canvas exists, so the first frame already lays out for it, and it
  // must agree with the size handed to the check in Faults.
  LayoutCheckScene() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = 1080;
    screen.height = 1920;
  }

  std::vector<std::string> Faults(const LayoutRules& rules = {}, std::span<const SceneMark> marks = {}) {
    // Loaded once and shared by all the tests, since the font does not depend on the scene.
    static const engine::FontAtlas font = *engine::FontAtlas::load();
    frame();  // the canvas fits the screen
    return LayoutCheck(font, nullptr).faults(scene(), {1080.f, 1920.f}, rules, marks);
  }
  SceneObject& Screen(const char* name) {
    // The canvas is made on the first call and reused, so a second screen becomes a later sibling
    // that lies over the first. The scene owns it; the pointer is only a note of it.
    if (!canvas_) canvas_ = &kit::addScreenCanvas(scene(), "Canvas").object();
    return kit::addFill(*canvas_, name);
  }

 private:
  SceneObject* canvas_ = nullptr;
};

// The parameter is added in a class of its own, so the tests with hand-built screens can use the
// scene without a table row.
class LayoutCheckTest : public LayoutCheckScene, public ::testing::WithParamInterface<Case> {};

// GoogleTest finds this through the namespace of Case and prints the name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

TEST_P(LayoutCheckTest, FindsTheFaultOrPasses) {
  const Case& c = GetParam();
  c.build(Screen("Screen"));
  const std::vector<std::string> faults = Faults({.edgeMargin = c.edge});
  if (std::string(c.fault).empty()) {
    // The message is built only when the expectation fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(faults.empty()) << faults.front();
    return;
  }
  // Exactly one, so a case that also breaks another rule fails here and does not pass on the fault
  // it was made for.
  ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "none found" : faults[0] + " / " + faults.back());
  EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckTest, ::testing::ValuesIn(kCases), [](const ::testing::TestParamInfo<Case>& one) {
  // GoogleTest accepts only letters, digits and underscores in these names, so "a card's edge
  // through a line" becomes a_card_s_edge_through_a_line. Two names must still differ after the
  // replacement.
  std::string name = one.param.name;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
});

// A dialog's veil hides the screen below: its faults are that screen's own, not the dialog's.
TEST_F(LayoutCheckScene, ADialogHidesTheScreenBelowIt) {
  Button(Screen("Menu"), "Small", {Vec2(0.5f), Vec2(100.f), Vec2(0.f)});
  // Shows that the small button is reported while nothing covers it; without this the empty result
  // below would prove nothing.
  EXPECT_EQ(Faults().size(), 1u);
  // The veil fills the screen and is only 0.55 opaque, yet it counts as hiding what lies under it.
  kit::addImage(kit::addFill(Screen("Dialog"), "Veil"), {0.f, 0.f, 0.f, 0.55f});
  EXPECT_TRUE(Faults().empty());
}

// From the camera: a shelf's sign under the tray is a fault; below it, none.
TEST_F(LayoutCheckScene, ASceneMarkUnderTheUiIsAFault) {
  Card(Screen("Gameplay"), "Tray", {{0.5f, 1.f}, {600.f, 200.f}, {0.f, -200.f}});
  // The tray hangs 200 from the top and is 200 high, so on this 1920 screen it covers y 1520 to
  // 1720. A sign from 1450 to 1550 goes 30 under it; one from 1300 to 1400 stays clear.
  const SceneMark under{"the sign", {{400.f, 1450.f}, {300.f, 100.f}}};
  const SceneMark below{"the sign", {{400.f, 1300.f}, {300.f, 100.f}}};
  EXPECT_EQ(Faults({}, std::span(&under, 1)).size(), 1u);
  EXPECT_TRUE(Faults({}, std::span(&below, 1)).empty());
}

}  // namespace

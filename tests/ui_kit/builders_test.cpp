// The kit's builders, headless: the trees they make, where those land on screens of every
// shape, and the state their components show.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/gallery.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/money_pill.h"
#include "templates/ui_kit/page_dots.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/slot_card.h"
#include "templates/ui_kit/switch_row.h"
#include "templates/ui_kit/top_bar.h"
#include "tests/ui_kit/kit_fixture.h"

namespace {

using engine::Vec2;

struct ScreenSize {
  int width, height;
};
// Phones small, large and tall, and a 4:3 tablet.
constexpr std::array<ScreenSize, 4> kScreens{{{540, 960}, {1080, 1920}, {1080, 2340}, {1536, 2048}}};

// Converts screen pixels to canvas units. The root must carry a Canvas, as the pointer is not
// checked. The scale depends on the screen, so ask again after each change of screen size.
float unitsPerPixel(engine::SceneObject& root) { return 1.f / root.get<engine::ui::Canvas>()->pixelsPerUnit(); }

class KitBuilders : public KitTest {};

TEST_F(KitBuilders, ButtonsAreThumbSizedAndWearTheirTone) {
  struct Case {
    kit::Tone tone;
    kit::ButtonKind kind;
    const char* label;
    const char* icon;
  };
  // Between them the cases use five tones and the three kinds, with a label alone, an icon alone,
  // and both together.
  const std::array<Case, 5> cases{{{kit::Tone::Action, kit::ButtonKind::Primary, "PLAY", "play"},
                                   {kit::Tone::Accent, kit::ButtonKind::Secondary, "Shop", ""},
                                   {kit::Tone::Danger, kit::ButtonKind::Secondary, "", "home"},
                                   {kit::Tone::Panel, kit::ButtonKind::Icon, "", "gear"},
                                   {kit::Tone::Plain, kit::ButtonKind::Primary, "Continue", ""}}};
  for (const Case& c : cases) {
    // The buttons all stay under one root, so each gets its own name, such as "BPLAYplay" or
    // "Bhome".
    const std::string name = std::string("B") + c.label + c.icon;
    const kit::KitButton b = kit::addButton(root(), name, Vec2(0.5f), Vec2(0.f),
                                            {.tone = c.tone, .kind = c.kind, .label = c.label, .icon = c.icon});
    frame();
    const engine::ScreenRect r = rectOf(b.button.object());
    // The rectangle is in pixels, so it is converted first: the 140 is a height in canvas units
    // and means the same on any screen.
    EXPECT_GE(r.size.y * unitsPerPixel(root()), 140.f) << name;
    EXPECT_EQ(b.button.object().get<engine::ui::Rect>()->origin(), Vec2(0.5f)) << name << ": shrinks about its centre";
    // A plain button has no face at all, so its reference is empty and the colour checks below are
    // skipped for it.
    EXPECT_EQ(bool(b.face), c.tone != kit::Tone::Plain) << name;
    if (auto* face = b.face.get()) {
      EXPECT_EQ(face->colour, kit::toneColour(c.tone)) << name;
      EXPECT_TRUE(kit::inPalette(face->colour)) << name;
    }
    // An empty string leaves the part out instead of making an empty one.
    EXPECT_EQ(bool(b.label), *c.label != '\0') << name;
    EXPECT_EQ(bool(b.icon), *c.icon != '\0') << name;
    if (auto* label = b.label.get()) {
      EXPECT_EQ(label->colour, kit::palette().textOnPanel) << name;
    }
  }
}

// Bottom buttons keep their distance to the bottom, bars hug the top, on every screen.
TEST_F(KitBuilders, PiecesKeepToTheirEdgesOnEveryScreen) {
  // Both pieces are built once, before the loop, so each new screen size has to move the existing
  // objects.
  const kit::KitButton play = kit::addButton(root(), "Play", {0.5f, 0.f}, {0.f, 60.f}, {.label = "PLAY"});
  const kit::TopBar bar = kit::addTopBar(root(), "Bar", {.money = true, .amount = 7, .actionIcon = "gear"});
  for (const ScreenSize& s : kScreens) {
    setScreen(s.width, s.height);
    // Pixels per unit, taken anew for each screen. At a scale of 0.5, for example, the button's 60
    // units from the bottom would be 30 pixels.
    const float scale = 1.f / unitsPerPixel(root());
    const engine::ScreenRect button = rectOf(play.button.object());
    EXPECT_NEAR(button.position.y, 60.f * scale, 0.5f) << s.width << "x" << s.height;
    EXPECT_NEAR(button.position.x + button.size.x * 0.5f, s.width * 0.5f, 0.5f);
    const engine::ScreenRect top = rectOf(bar.bar);
    // Screen y grows upwards, so position plus height is the top edge, which must meet the top of
    // the screen.
    EXPECT_NEAR(top.position.y + top.size.y, float(s.height), 0.5f);
    EXPECT_NEAR(top.size.x, float(s.width), 0.5f);
    const engine::ScreenRect gear = rectOf(bar.action->object());
    // The icon's right edge stops one margin short of the screen's right edge, with the margin
    // turned from units into pixels.
    EXPECT_NEAR(gear.position.x + gear.size.x, s.width - kit::kMargin * scale, 0.5f);
    // The whole design shows: neither side of the canvas is shorter than the design's.
    EXPECT_GE(s.width * unitsPerPixel(root()), kit::kDesignSize.x - 0.5f);
    EXPECT_GE(s.height * unitsPerPixel(root()), kit::kDesignSize.y - 0.5f);
  }
}

TEST_F(KitBuilders, TopBarHoldsWhatItIsAskedFor) {
  const kit::TopBar full = kit::addTopBar(root(), "Full", {.money = true, .amount = 1250, .title = "ORDER 1", .actionIcon = "pause"});
  // The parts are optional references, so they are confirmed before being followed.
  ASSERT_TRUE(full.money && full.coin && full.title && full.action);
  EXPECT_EQ(full.money->text, "1250");
  EXPECT_EQ(full.coin->sprite, "coin");
  EXPECT_EQ(full.title->text, "ORDER 1");
  const kit::TopBar bare = kit::addTopBar(root(), "Bare", {});
  // False only if all four are empty: nothing is made that was not asked for.
  EXPECT_FALSE(bare.money || bare.coin || bare.title || bare.action);
}

TEST_F(KitBuilders, SwitchRowFlipsOnAPressAnywhereOnItAndShowsIt) {
  auto& panel = kit::addBox(root(), "Panel", {Vec2(0.5f), {900.f, 600.f}, Vec2(0.f)});
  const kit::SwitchRow row = kit::addSwitchRow(panel, "Music", "music", "Music", 40.f, false);
  EXPECT_EQ(row.label.text, "Music");
  EXPECT_EQ(row.icon.sprite, "music");
  const auto* look = row.row.get<kit::SwitchLook>();
  ASSERT_TRUE(look && look->trackOn && look->knob && look->knobOn);
  engine_.frames(2);
  EXPECT_EQ(look->trackOn->alpha(), 0.f) << "the green track shows only while on";
  EXPECT_EQ(look->knob->anchoredPosition().x, -kit::kSwitchKnobReach);
  // The knob's left edge in screen pixels while off, kept to measure its travel later.
  const float offX = rectOf(look->knob->object()).position.x;

  // A press on the label, far from the switch itself.
  auto& input = engine_.service<engine::Input>();
  // Taken from the laid-out label, so the press still lands on it if the row's layout changes.
  const Vec2 onLabel = centreOf(row.label.object());
  input.pointerDown(onLabel);
  // Press and release go through the input service, and this frame keeps them in separate frames.
  frame();
  input.pointerUp(onLabel);
  // Leaves time for the switch to settle, since the checks below ask for exact end values rather
  // than some point on the way.
  engine_.frames(20);
  EXPECT_TRUE(row.toggle.on());
  EXPECT_EQ(look->trackOn->alpha(), 1.f);
  EXPECT_EQ(look->knobOn->alpha(), 1.f);
  EXPECT_EQ(look->knob->anchoredPosition().x, kit::kSwitchKnobReach);
  // Checks the drawn place as well as the anchored one: the knob must have moved over 20 pixels to
  // the right on the screen.
  EXPECT_GT(rectOf(look->knob->object()).position.x, offX + 20.f);

  // A quiet change calls no change handler, so the look cannot rely on that handler alone to keep
  // up.
  row.toggle.setOnQuietly(false);  // a saved setting read back: the look follows as well
  engine_.frames(20);
  EXPECT_EQ(look->trackOn->alpha(), 0.f);
  EXPECT_NEAR(rectOf(look->knob->object()).position.x, offX, 0.5f);
}

TEST_F(KitBuilders, PageDotsMarkOnePageAndClampTheRest) {
  kit::PageDots& dots = kit::addPageDots(root(), "Dots", {}, 3, 1);
  ASSERT_EQ(dots.dots.size(), 3u);
  // Counts all gold dots, adding 1 for each match, so a dot left gold after the page moves on is
  // caught too.
  const auto goldDots = [&] {
    int n = 0;
    for (const auto& d : dots.dots) n += d->colour == kit::palette().gold;
    return n;
  };
  EXPECT_EQ(goldDots(), 1);
  EXPECT_EQ(dots.dots[1]->colour, kit::palette().gold);
  // Pairs of the page asked for and the page shown. With three dots the valid pages are 0 to 2, so
  // 7 becomes 2, -3 becomes 0, and 1 stays.
  for (const auto& [asked, shown] : std::array<std::pair<int, int>, 3>{{{7, 2}, {-3, 0}, {1, 1}}}) {
    dots.setCurrent(asked);
    EXPECT_EQ(dots.current(), shown) << asked;
    EXPECT_EQ(dots.dots.at(size_t(shown))->colour, kit::palette().gold) << asked;
    EXPECT_EQ(goldDots(), 1) << asked;
  }
}

TEST_F(KitBuilders, SlotCardShowsItsProductCountAndMark) {
  const engine::Colour red{0.85f, 0.1f, 0.12f, 1.f};
  const kit::SlotCard slot = kit::addSlotCard(root(), "Slot", {}, red, 3);
  frame();
  // Compared in canvas units, as the slot's size is given in them.
  EXPECT_NEAR(rectOf(slot.root).size.x * unitsPerPixel(root()), kit::kSlotSize.x, 0.5f);
  EXPECT_EQ(slot.swatch.colour, red);
  EXPECT_EQ(slot.count.text, "x3");
  EXPECT_EQ(slot.count.colour, kit::palette().textOnSurface);
  // A new card has its mark already in place but fully transparent; showing one sets its sprite
  // and brings its alpha to 1.
  EXPECT_EQ(slot.mark.alpha(), 0.f);
  for (const auto& [mark, sprite] : std::array<std::pair<kit::Mark, const char*>, 2>{{{kit::Mark::Check, "tick"}, {kit::Mark::Cross, "cross"}}}) {
    kit::showMark(slot.mark, mark);
    EXPECT_EQ(slot.mark.sprite, sprite);
    EXPECT_EQ(slot.mark.alpha(), 1.f);
  }
  // Run after the cross was showing, so it checks that a visible mark is hidden again.
  kit::showMark(slot.mark, kit::Mark::None);
  EXPECT_EQ(slot.mark.alpha(), 0.f);
}

TEST_F(KitBuilders, MoneyPillShowsTheAmountBesideTheCoin) {
  const kit::MoneyPill pill = kit::addMoneyPill(root(), "Money", {}, 420);
  frame();
  EXPECT_EQ(pill.amount.text, "420");
  EXPECT_EQ(pill.coin.sprite, "coin");
  // Both rectangles are read before the text changes; the amount's is the reference for the last
  // check.
  const engine::ScreenRect coin = rectOf(pill.coin.object()), amount = rectOf(pill.amount.object());
  EXPECT_LE(coin.position.x + coin.size.x, amount.position.x + 0.5f) << "the number's box clears the coin";
  // Five digits in place of three: a box that grew with its text around a centre or right edge
  // would move its lower-left corner.
  pill.amount.text = "99999";  // counting up leaves the box where it was
  EXPECT_EQ(rectOf(pill.amount.object()).position, amount.position);
}

// Every sample screen on every screen shape: texts and buttons lie wholly on the screen and
// every button is at least a thumb high.
class KitGallery : public FreshEngineTest {};

TEST_F(KitGallery, SamplesFitEveryScreen) {
  for (const kit::GallerySample& sample : kit::gallerySamples())
    for (const ScreenSize& s : kScreens) {
      // The screen size goes in through the options, so each pair of sample and screen gets its
      // own engine. It ends with the loop body, and its objects with it.
      engine::EngineOptions options;
      options.screenWidth = s.width;
      options.screenHeight = s.height;
      engine::Engine e(options);
      sample.build(e);
      e.frames(2);
      const std::string where = std::string(sample.name) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height);
      int buttons = 0;
      for (const engine::UiWidgetInfo& w : engine::uiWidgets()) {
        const engine::SceneObject* o = w.object.get();
        ASSERT_NE(o, nullptr);
        const bool isButton = o->get<engine::ui::Button>() != nullptr;
        // Other widgets, such as backgrounds, may reach past the screen's edges and are not
        // measured.
        if (!isButton && !o->get<engine::ui::Text>()) continue;
        // Half a pixel of slack on each side allows for rounding in the layout.
        EXPECT_GE(w.rect.position.x, -0.5f) << where << ": " << o->name();
        EXPECT_GE(w.rect.position.y, -0.5f) << where << ": " << o->name();
        EXPECT_LE(w.rect.position.x + w.rect.size.x, s.width + 0.5f) << where << ": " << o->name();
        EXPECT_LE(w.rect.position.y + w.rect.size.y, s.height + 0.5f) << where << ": " << o->name();
        if (isButton) {
          ++buttons;
          // Walks up to the root and keeps the scale of the last canvas found, which is the
          // outermost one if they are nested. With no canvas it stays 1.
          float perUnit = 1.f;
          for (const engine::SceneObject* up = o; up; up = up->parent())
            if (auto* canvas = up->get<engine::ui::Canvas>()) perUnit = canvas->pixelsPerUnit();
          // Pixels divided by pixels per unit: a button 70 pixels high at a scale of 0.5 is 140
          // units. The limit is that height less half a unit.
          EXPECT_GE(w.rect.size.y / perUnit, 139.5f) << where << ": " << o->name() << " is under a thumb";
        }
      }
      // Without this count a sample that built no buttons would pass the height check unseen. The
      // loading sample is excused from having any.
      if (sample.name != "loading") {
        EXPECT_GT(buttons, 0) << where;
      }
    }
}

}  // namespace

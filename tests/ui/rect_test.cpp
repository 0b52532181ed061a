#include <gtest/gtest.h>

#include "engine/platform.h"
#include "tests/ui/ui_fixture.h"

using engine::Vec2;
using engine::ui::Area;
using engine::ui::Rect;

namespace {

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// A 200 × 400 parent at (100, 100) on the screen with its origin at its lower-left corner, so
// that rectangles in its space read from that corner.
class RectTest : public UiTest {
 protected:
  RectTest() : parent_(box("parent", Vec2(100, 100), Vec2(200, 400))) {}

  Rect& child(Vec2 lowerAnchor, Vec2 upperAnchor, Vec2 lowerOffset, Vec2 upperOffset, Vec2 origin) {
    auto& r = scene().create("child", &parent_).add<Rect>();
    r.setOrigin(origin);
    r.setAnchors(lowerAnchor, upperAnchor);
    r.setInsetLow(lowerOffset);
    r.setInsetHigh(upperOffset);
    return r;
  }
  Area placed(const Rect& r) const { return r.areaInParent(); }
  Rect& parentRect() { return *parent_.get<Rect>(); }

  engine::SceneObject& parent_;
};

TEST_F(RectTest, AnchorsOffsetsAndPivotPlaceTheRectangle) {
  struct Case {
    const char* name;
    Vec2 lowerAnchor, upperAnchor, lowerOffset, upperOffset, origin;
    Vec2 min, size, anchored;
  };
  const Case cases[] = {
      {"stretched with margins", {0, 0}, {1, 1}, {10, 20}, {-10, -20}, {0.5f, 0.5f}, {10, 20}, {180, 360}, {0, 0}},
      {"stretched, origin low-left", {0, 0}, {1, 1}, {10, 20}, {-10, -20}, {0, 0}, {10, 20}, {180, 360}, {10, 20}},
      {"fixed size at the centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -25}, {50, 25}, {0.5f, 0.5f}, {50, 175},
       {100, 50}, {0, 0}},
      {"top-right corner, origin top-right", {1, 1}, {1, 1}, {-60, -30}, {0, 0}, {1, 1}, {140, 370}, {60, 30},
       {0, 0}},
      {"full-width bar at the top", {0, 1}, {1, 1}, {0, -80}, {0, 0}, {0.5f, 1}, {0, 320}, {200, 80}, {0, 0}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 400}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& r = child(c.lowerAnchor, c.upperAnchor, c.lowerOffset, c.upperOffset, c.origin);
    const Area got = placed(r);
    expectNear(got.min, c.min, "min");
    expectNear(got.size, c.size, "size");
    expectNear(r.anchoredPosition(), c.anchored, "anchored position");
    expectNear(r.insetLow(), c.lowerOffset, "lower offset");
    expectNear(r.insetHigh(), c.upperOffset, "upper offset");
    scene().destroy(r.object());
    frame();
  }
}

// Turns offsets into anchors, as the screens do for their lists: the rectangle keeps its
// place and from then on scales with its parent.
TEST_F(RectTest, OffsetsTurnIntoAnchorsWithoutMovingTheRectangle) {
  auto& r = child({0, 0}, {1, 1}, {10, 20}, {-10, -20}, {0.5f, 0.5f});
  const Area before = placed(r);
  const Vec2 parentSize = r.parentRect()->actualSize();
  ASSERT_EQ(parentSize, Vec2(200, 400));

  const Vec2 lower = r.insetLow(), upper = r.insetHigh();
  r.setAnchorLow(r.anchorLow() + lower / parentSize);
  r.setAnchorHigh(r.anchorHigh() + upper / parentSize);
  r.setInsetLow(Vec2(0.f));
  r.setInsetHigh(Vec2(0.f));
  r.setOrigin(Vec2(0.5f));

  expectNear(r.anchorLow(), {0.05f, 0.05f}, "lower anchor");
  expectNear(r.anchorHigh(), {0.95f, 0.95f}, "upper anchor");
  expectNear(r.insetLow(), {0, 0}, "lower offset");
  expectNear(r.insetHigh(), {0, 0}, "upper offset");
  expectNear(placed(r).min, before.min, "min");
  expectNear(placed(r).size, before.size, "size");

  parentRect().setSize(Vec2(400, 800));  // now it grows with the parent
  expectNear(r.actualSize(), {360, 720}, "size in the doubled parent");
}

TEST_F(RectTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
  auto& corner = child({1, 1}, {1, 1}, {-60, -30}, {0, 0}, {1, 1});
  auto& inner = scene().create("inner", &corner.object()).add<Rect>();
  inner.stretch(Vec2(5), Vec2(-5));
  parentRect().setSize(Vec2(300, 500));
  expectNear(placed(corner).min, {240, 470}, "still in the top-right corner");
  expectNear(corner.anchoredPosition(), {0, 0}, "anchored position");
  expectNear(inner.actualSize(), {50, 20}, "grandchild still inset by 5");
  parentRect().setOrigin(Vec2(0.5f));  // the parent's space now starts at its centre
  expectNear(placed(corner).min, {90, 220}, "in the corner seen from the centre");
  expectNear(corner.screenRect().position, {190, 320}, "on the screen");
}

// A template's root is laid out apart, with no parent to measure; made under a parent it
// fills, its children stand where their anchors put them there.
TEST_F(RectTest, ATreeLaidOutApartKeepsItsLayoutUnderItsParent) {
  engine::SceneObject apart("screen");
  apart.add<Rect>().stretch();
  auto& bar = apart.createChild("bar").add<Rect>();
  bar.setAnchors({0, 1}, {1, 1});
  bar.setOrigin({0.5f, 1});
  bar.setInsetLow({10, -50});
  bar.setInsetHigh({-10, 0});
  auto& badge = apart.createChild("badge").add<Rect>();
  badge.setAnchors({1, 0}, {1, 0});
  badge.setOrigin({1, 0});
  badge.setSize({30, 20});
  badge.setAnchoredPosition({-5, 5});

  const engine::SceneObject& made = scene().createInstance(apart, &parent_);
  const Rect& madeBar = *made.findChild("bar")->get<Rect>();
  const Rect& madeBadge = *made.findChild("badge")->get<Rect>();
  expectNear(made.get<Rect>()->screenRect().position, {100, 100}, "the root fills the parent");
  expectNear(madeBar.screenRect().position, {110, 450}, "the bar along the parent's top");
  expectNear(madeBar.screenRect().size, {180, 50}, "the bar's size");
  expectNear(madeBadge.screenRect().position, {265, 105}, "the badge in the lower-right corner");
}

// A screen's template is laid out apart from any parent; its copy fits the parent it is made
// under, and a copy of a live rectangle keeps the anchored place it had in its own parent.
TEST_F(RectTest, CopiesKeepTheirAnchoredLayoutInTheParentTheyAreMadeUnder) {
  engine::SceneObject screenTemplate("Screen");
  screenTemplate.add<Rect>().stretch();
  engine::SceneObject& bar = screenTemplate.createChild("Bar");
  auto& barRect = bar.add<Rect>();
  barRect.setAnchors({0, 1}, {1, 1});
  barRect.setOrigin({0.5f, 1});
  barRect.setInsetLow({0, -80});
  barRect.setInsetHigh({0, 0});
  engine::SceneObject& button = bar.createChild("Button");
  auto& buttonRect = button.add<Rect>();
  buttonRect.setAnchors({1, 0.5f}, {1, 0.5f});
  buttonRect.setOrigin({1, 0.5f});
  buttonRect.setSize({40, 40});
  buttonRect.setAnchoredPosition({-10, 0});

  const engine::SceneObject& made = scene().createInstance(screenTemplate, &parent_);
  const Rect& madeBar = *made.findChild("Bar")->get<Rect>();
  // The parent spans (100, 100) to (300, 500) on the screen.
  expectNear(madeBar.screenRect().position, {100, 420}, "bar along the top");
  expectNear(madeBar.screenRect().size, {200, 80}, "bar as wide as the parent");
  expectNear(made.findChild("Bar/Button")->get<Rect>()->screenRect().position, {250, 440}, "button at the bar's right");

  // A live corner box copied under a larger parent keeps to the corner.
  auto& corner = child({1, 1}, {1, 1}, {-60, -30}, {0, 0}, {1, 1});
  engine::SceneObject& larger = box("larger", Vec2(0, 0), Vec2(300, 500));
  const Rect& copied = *scene().createInstance(corner.object(), &larger).get<Rect>();
  expectNear(copied.areaInParent().min, {240, 470}, "copy in the larger parent's corner");
  expectNear(copied.anchoredPosition(), corner.anchoredPosition(), "same anchored position");
}

TEST_F(RectTest, ScreenRectFollowsTheTransformsAbove) {
  auto& r = child({0, 0}, {0, 0}, {0, 0}, {50, 50}, {0.5f, 0.5f});
  // Parent from (100, 100) to (300, 500) on screen; the child in its lower-left corner.
  engine::ScreenRect s = r.screenRect();
  expectNear(s.position, {100, 100}, "position");
  expectNear(s.size, {50, 50}, "size");
  r.object().transform().setLocalScale(engine::Vec3(2, 2, 1));  // scales around its origin
  s = r.screenRect();
  expectNear(s.position, {75, 75}, "scaled position");
  expectNear(s.size, {100, 100}, "scaled size");
  r.object().transform().setLocalPosition(engine::Vec3(30, 40, 0));  // from the parent's origin
  expectNear(r.anchoredPosition(), {30, 40}, "anchored position read from the transform");
}

TEST_F(UiTest, CanvasScalesFromTheReferenceResolutionAndFollowsTheScreen) {
  auto& c = canvas();
  c.scaleMode = engine::ui::ScaleMode::FitDesign;
  c.designSize = Vec2(720, 1280);
  c.widthHeightWeight = 0;
  frame();
  EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 0.75f);
  expectNear(c.size(), {720, 1280}, "canvas size");

  auto& full = scene().create("full", &canvasObject()).add<Rect>();
  full.stretch();
  auto& badge = box("badge", Vec2(700, 1260), Vec2(20, 20));
  expectNear(full.screenRect().size, {540, 960}, "full screen");
  expectNear(badge.get<Rect>()->screenRect().position, {525, 945}, "badge");

  auto& screen = engine_.service<engine::Screen>();
  screen.width = 1080;
  screen.height = 1920;
  frame();
  EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 1.5f);
  expectNear(full.screenRect().size, {1080, 1920}, "full screen after the resize");
  expectNear(badge.get<Rect>()->screenRect().position, {1050, 1890}, "badge after the resize");

  // A wider screen with the height matched: the canvas gets wider, not taller.
  screen.width = 1920;
  screen.height = 1280;
  c.widthHeightWeight = 1;
  frame();
  EXPECT_FLOAT_EQ(c.pixelsPerUnit(), 1.f);
  expectNear(c.size(), {1920, 1280}, "wide canvas");
}

}  // namespace

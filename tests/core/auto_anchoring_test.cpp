/*
 * Checks that AutoAnchoring::Anchoring turns a rectangle's fixed offsets into anchors proportional
 * to its parent without moving it. The tests record the area in the parent, make the call and
 * compare the area again. One then resizes the parent to show that the rectangle now scales along,
 * and another covers a rectangle without a parent.
 */
#include "core/auto_anchoring.h"

#include "engine/log.h"
#include "tests/core/fixture.h"

namespace {

using engine::Vec2;
using engine::ui::Rect;

// The parent is 200 by 400, so offsets in the tests divide into round fractions.
class AutoAnchoringTest : public CoreTest {
 protected:
  AutoAnchoringTest() {
    auto& p = scene().create("Container");
    parent = &p.add<Rect>();
    parent->setSize({200, 400});
    child = &scene().create("List", &p).add<Rect>();
  }
  Rect* parent = nullptr;
  Rect* child = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

void expectSameArea(const engine::ui::Area& actual, const engine::ui::Area& expected) {
  expectNear(actual.min, expected.min, "corner");
  expectNear(actual.size, expected.size, "size");
}

TEST_F(AutoAnchoringTest, StretchedRectangleInsetByOffsets) {
  child->setAnchors({0, 0}, {1, 1});
  child->setInsetLow({10, 20});
  child->setInsetHigh({-10, -20});
  const auto before = child->areaInParent();

  AutoAnchoring::Anchoring(*child);

  // Offsets become fractions of the parent: 10 / 200 and 20 / 400 are both 0.05, and the far sides
  // give 190 / 200 = 380 / 400 = 0.95.
  expectNear(child->anchorLow(), {0.05f, 0.05f}, "lower anchor");
  expectNear(child->anchorHigh(), {0.95f, 0.95f}, "upper anchor");
  expectNear(child->insetLow(), {0, 0}, "lower offset");
  expectNear(child->insetHigh(), {0, 0}, "upper offset");
  expectNear(child->origin(), {0.5f, 0.5f}, "origin");
  expectSameArea(child->areaInParent(), before);
}

TEST_F(AutoAnchoringTest, APointAnchoredRectangleKeepsItsPlaceAndThenScalesWithTheParent) {
  // Both anchors sit on one point, (50, 200) in the parent. Such a rectangle would keep its 40 by
  // 80 size when the parent grows; after the call it must become 80 by 160.
  child->setAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
  child->setOrigin({0, 1});
  child->setSize({40, 80});
  child->setAnchoredPosition({-10, 30});
  const auto before = child->areaInParent();

  AutoAnchoring::Anchoring(*child);
  expectSameArea(child->areaInParent(), before);

  parent->setSize({400, 800});
  const auto after = child->areaInParent();
  expectNear(after.size, before.size * 2.f, "size doubles with the parent");
  expectNear(after.min, before.min * 2.f, "corner keeps its proportional place");
}

TEST_F(AutoAnchoringTest, WithoutAParentRectangleNothingChanges) {
  auto& lone = scene().create("Lone").add<Rect>();
  lone.setSize({50, 60});
  AutoAnchoring::Anchoring(lone);
  expectNear(lone.size(), {50, 60}, "size");
  expectNear(lone.anchorLow(), {0.5f, 0.5f}, "anchor");
  // The call warns and leaves size and anchors alone, as there is nothing to take fractions of.
  EXPECT_TRUE(engine::Log::contains("Anchoring needs a parent rectangle", engine::LogLevel::Warning));
}

}  // namespace

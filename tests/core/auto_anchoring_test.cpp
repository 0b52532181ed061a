#include "core/auto_anchoring.h"

#include "engine/log.h"
#include "tests/core/fixture.h"

namespace {

using engine::Vec2;
using engine::ui::RectTransform;

class AutoAnchoringTest : public CoreTest {
 protected:
  AutoAnchoringTest() {
    auto& p = scene().create("Container");
    parent = &p.addComponent<RectTransform>();
    parent->setSizeDelta({200, 400});
    child = &scene().create("List", &p).addComponent<RectTransform>();
  }
  RectTransform* parent = nullptr;
  RectTransform* child = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

void expectSameRect(const engine::ui::Rect& actual, const engine::ui::Rect& expected) {
  expectNear(actual.min, expected.min, "corner");
  expectNear(actual.size, expected.size, "size");
}

TEST_F(AutoAnchoringTest, StretchedRectangleInsetByOffsets) {
  child->setAnchors({0, 0}, {1, 1});
  child->setOffsetMin({10, 20});
  child->setOffsetMax({-10, -20});
  const auto before = child->rectInParent();

  AutoAnchoring::Anchoring(*child);

  expectNear(child->anchorMin(), {0.05f, 0.05f}, "lower anchor");
  expectNear(child->anchorMax(), {0.95f, 0.95f}, "upper anchor");
  expectNear(child->offsetMin(), {0, 0}, "lower offset");
  expectNear(child->offsetMax(), {0, 0}, "upper offset");
  expectNear(child->pivot(), {0.5f, 0.5f}, "pivot");
  expectSameRect(child->rectInParent(), before);
}

TEST_F(AutoAnchoringTest, APointAnchoredRectangleKeepsItsPlaceAndThenScalesWithTheParent) {
  child->setAnchors({0.25f, 0.5f}, {0.25f, 0.5f});
  child->setPivot({0, 1});
  child->setSizeDelta({40, 80});
  child->setAnchoredPosition({-10, 30});
  const auto before = child->rectInParent();

  AutoAnchoring::Anchoring(*child);
  expectSameRect(child->rectInParent(), before);

  parent->setSizeDelta({400, 800});
  const auto after = child->rectInParent();
  expectNear(after.size, before.size * 2.f, "size doubles with the parent");
  expectNear(after.min, before.min * 2.f, "corner keeps its proportional place");
}

TEST_F(AutoAnchoringTest, WithoutAParentRectangleNothingChanges) {
  auto& lone = scene().create("Lone").addComponent<RectTransform>();
  lone.setSizeDelta({50, 60});
  AutoAnchoring::Anchoring(lone);
  expectNear(lone.sizeDelta(), {50, 60}, "size");
  expectNear(lone.anchorMin(), {0.5f, 0.5f}, "anchor");
  EXPECT_TRUE(engine::Log::contains("Anchoring needs a parent rectangle", engine::LogLevel::Warning));
}

}  // namespace

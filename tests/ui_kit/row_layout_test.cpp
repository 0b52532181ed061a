// The row that lays its shown children side by side across its width.
#include "templates/ui_kit/row_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/rect.h"
#include "templates/ui_kit/layout.h"
#include "tests/ui_kit/kit_fixture.h"

namespace {

using engine::Vec2;

TEST_F(KitTest, ARowSharesItsWidthAmongItsShownChildrenAndLeavesItsBackgroundAlone) {
  engine::SceneObject& row = kit::addBox(root(), "Row", {Vec2(0.5f), {600.f, 100.f}, Vec2(0.f)});
  auto& layout = row.add<kit::RowLayout>();
  // A child of the row like the cells, yet it must take no slot; the negative margin makes it
  // reach 10 past each edge.
  engine::SceneObject& background = kit::addFill(row, "Background", -10.f);
  engine::SceneObject* cells[3];
  for (int i = 0; i < 3; ++i) cells[i] = &kit::addBox(row, "Cell" + std::to_string(i), {Vec2(0.5f), Vec2(80.f), Vec2(0.f)});
  const auto x = [](const engine::SceneObject& o) { return o.get<engine::ui::Rect>()->anchoredPosition().x; };

  layout.apply();
  // Three slots of 600 / 3 = 200 each, with the cells at their centres: -300 + 100 = -200, then 0
  // and 200.
  EXPECT_FLOAT_EQ(x(*cells[0]), -200.f);
  EXPECT_FLOAT_EQ(x(*cells[1]), 0.f);
  EXPECT_FLOAT_EQ(x(*cells[2]), 200.f);

  cells[1]->setActive(false);
  row.get<engine::ui::Rect>()->setSize({400.f, 100.f});  // whoever sizes the row sets the spacing
  layout.apply();
  // The hidden cell gives up its slot: 400 / 2 = 200 each, centred at -100 and 100.
  EXPECT_FLOAT_EQ(x(*cells[0]), -100.f);
  EXPECT_FLOAT_EQ(x(*cells[2]), 100.f);
  // The fill follows the row's new width: 400 + 2 × 10 = 420.
  EXPECT_FLOAT_EQ(background.get<engine::ui::Rect>()->actualSize().x, 420.f);
  EXPECT_FLOAT_EQ(x(background), 0.f);
}

}  // namespace

/*
 * Spaces a row's children evenly by counting the eligible ones, then placing each in its cell;
 * both passes use the same test, so the cells match the count.
 */
#include "templates/ui_kit/row_layout.h"

#include "engine/scene_object.h"
#include "engine/ui/rect.h"

namespace kit {

void RowLayout::apply() {
  const auto* row = object().get<engine::ui::Rect>();
  if (!row) return;
  const auto shown = [](const engine::SceneObject& child) {
    const auto* rect = child.get<engine::ui::Rect>();
    return child.activeFlag() && rect && rect->anchorLow() == rect->anchorHigh();
  };
  int count = 0;
  for (const auto& child : object().children())
    if (shown(*child)) ++count;
  if (count == 0) return;
  const float width = row->actualSize().x, cell = width / float(count);
  int k = 0;
  for (const auto& child : object().children()) {
    if (!shown(*child)) continue;
    auto* rect = child->get<engine::ui::Rect>();
    // Measured from the row's middle: three children in a width of 300 stand at -100, 0 and 100.
    // Skipped children do not advance k, so they leave no gap.
    const engine::Vec2 at{cell * (float(k++) + 0.5f) - width * 0.5f, 0.f};
    if (rect->anchoredPosition() != at) rect->setAnchoredPosition(at);
  }
}

}  // namespace kit

#include "core/auto_anchoring.h"

#include "core/debug_log.h"

void AutoAnchoring::Anchoring(engine::ui::RectTransform& r) {
  const engine::ui::RectTransform* p = r.parentRect();
  const engine::Vec2 size = p ? p->size() : engine::Vec2(0.f);
  if (size.x == 0.f || size.y == 0.f) {
    DebugLog::LogWarning("Anchoring needs a parent rectangle with a size: " + r.describe());
    return;
  }
  const engine::Vec2 lowerOffset = r.offsetMin();
  const engine::Vec2 upperOffset = r.offsetMax();
  const engine::Vec2 lowerAnchor = r.anchorMin();
  const engine::Vec2 upperAnchor = r.anchorMax();
  r.setAnchorMin(lowerAnchor + lowerOffset / size);
  r.setAnchorMax(upperAnchor + upperOffset / size);
  r.setOffsetMin(engine::Vec2(0.f));
  r.setOffsetMax(engine::Vec2(0.f));
  // With zero offsets, moving the pivot does not move the rectangle.
  r.setPivot(engine::Vec2(0.5f));
}

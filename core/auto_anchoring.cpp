/*
 * Moves a rectangle's insets into its anchors as fractions of the parent's size, so that it stays
 * where it is but then scales with the parent.
 */
#include "core/auto_anchoring.h"

#include "core/debug_log.h"

void AutoAnchoring::Anchoring(engine::ui::Rect& r) {
  const engine::ui::Rect* p = r.parentRect();
  const engine::Vec2 size = p ? p->actualSize() : engine::Vec2(0.f);
  // Both sides are divisors below.
  if (size.x == 0.f || size.y == 0.f) {
    DebugLog::LogWarning("Anchoring needs a parent rectangle with a size: " + r.describe());
    return;
  }
  const engine::Vec2 lowerInset = r.insetLow();
  const engine::Vec2 upperInset = r.insetHigh();
  const engine::Vec2 lowerAnchor = r.anchorLow();
  const engine::Vec2 upperAnchor = r.anchorHigh();
  // In a parent 200 wide, anchor 0 with inset 50 becomes anchor 0.25 with inset 0.
  r.setAnchorLow(lowerAnchor + lowerInset / size);
  r.setAnchorHigh(upperAnchor + upperInset / size);
  r.setInsetLow(engine::Vec2(0.f));
  r.setInsetHigh(engine::Vec2(0.f));
  // With zero insets, moving the origin does not move the rectangle.
  r.setOrigin(engine::Vec2(0.5f));
}

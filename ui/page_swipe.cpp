/*
 * Follows one press from start to release and turns a page if its travel counts as a swipe. The
 * press position is stored when the pointer goes down, and each later frame measures from there.
 */
#include "ui/page_swipe.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_system.h"
#include "ui/ui_shop.h"

bool PageSwipe::StartsHere(engine::Vec2 at) const {
  // The press must reach this object or something on it: not an input blocker over it.
  const engine::Ref<engine::SceneObject> target = engine::uiPressTargetAt(at);
  // Climbs from the pressed object through its parents, so a press on a nested child counts too.
  for (const engine::SceneObject* o = target.get(); o; o = o->parent())
    if (o == &object()) return true;
  return false;
}

bool PageSwipe::IsSwipe(engine::Vec2 at, float* dx) const {
  const auto* rect = object().get<engine::ui::Rect>();
  if (!rect) return false;
  const engine::ScreenRect screen = rect->screenRect();
  const engine::Vec2 size = rect->actualSize();
  if (size.x <= 0.f || screen.size.x <= 0.f) return false;
  // For an object 600 units wide that covers 1200 pixels, 120 pixels of travel become 60 units,
  // just enough for the default distance; up to 36 units up or down are then allowed.
  const engine::Vec2 travel = (at - start_) * (size.x / screen.size.x);  // in this object's units
  *dx = travel.x;
  return std::abs(travel.x) >= minDistance && std::abs(travel.y) <= steepest * std::abs(travel.x);
}

void PageSwipe::onFrame() {
  const engine::Input& input = engine::Engine::current().service<engine::Input>();
  const engine::Vec2 at = input.pointerPosition();
  if (input.pointerWentDown()) {
    tracking_ = StartsHere(at);
    start_ = at;
  }
  if (!tracking_) return;
  float dx = 0.f;
  const bool swipe = IsSwipe(at, &dx);
  // Clearing the pressed target while the pointer is still held keeps the release from clicking
  // the card.
  if (swipe && input.pointerHeld())
    if (auto* ui = engine::Engine::current().find<engine::ui::UiSystem>()) ui->pointer().pressed = {};
  // The page turns on release, judged by the final position, so dragging back below the distance
  // cancels the turn.
  if (!input.pointerWentUp() && input.pointerHeld()) return;
  tracking_ = false;
  if (!swipe || !shop) return;
  if (dx < 0.f)
    shop->Next(true);
  else
    shop->Prev(true);
}

/*
 * Searches the box's ancestors each frame for the nearest canvas, whose width picks the position.
 */
#include "templates/ui_kit/shape_place.h"

#include "engine/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace kit {

void ShapePlace::onFrame() {
  const engine::ui::Canvas* canvas = nullptr;
  for (const engine::SceneObject* o = object().parent(); o && !canvas; o = o->parent()) canvas = o->get<engine::ui::Canvas>();
  auto* rect = object().get<engine::ui::Rect>();
  if (!canvas || !rect) return;
  // Up to one unit over the design width still counts as portrait, absorbing rounding.
  const engine::Vec2 at = canvas->size().x > canvas->designSize.x + 1.f ? wide : portrait;
  if (rect->anchoredPosition() != at) rect->setAnchoredPosition(at);
}

}  // namespace kit

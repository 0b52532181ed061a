#pragma once
// The UI in draw order: every object with a rect transform that is active and lies under an
// enabled canvas, in hierarchy order (later objects are drawn on top of earlier ones).
// A disabled canvas hides everything below it. The renderer and the pointer routing both
// walk the UI this way.
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"

namespace engine::ui {

namespace detail {
template <class Fn>
void walkShown(SceneObject& object, bool underCanvas, Fn& fn) {
  if (!object.activeFlag() || object.isDestroyPending()) return;
  if (auto* canvas = object.get<Canvas>()) {
    if (!canvas->enabled()) return;
    underCanvas = true;
  }
  if (underCanvas)
    if (auto* rect = object.get<Rect>()) fn(object, *rect);
  for (size_t i = 0; i < object.childCount(); ++i) walkShown(object.child(i), underCanvas, fn);
}
}  // namespace detail

// fn(SceneObject&, Rect&), back to front.
template <class Fn>
void forEachShownRect(const Scene& scene, Fn&& fn) {
  for (size_t i = 0; i < scene.roots().size(); ++i) detail::walkShown(*scene.roots()[i], false, fn);
}

}  // namespace engine::ui

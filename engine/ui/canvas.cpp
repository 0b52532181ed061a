/*
 * Fits a root canvas to the screen. `pixelsPerUnit` derives the scale from the screen and the
 * design size, and `refresh` applies it to the rectangle and the transform. Activation registers
 * the canvas with the UI system and refreshes it at once.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Vec2 Canvas::screenSize() const {
  Scene* scene = object().scene();
  if (!scene) return Vec2(0.f);
  const Screen& screen = scene->engine().service<Screen>();
  // At least one pixel a side, so the logarithms below stay finite.
  return Vec2(float(std::max(screen.width, 1)), float(std::max(screen.height, 1)));
}

float Canvas::pixelsPerUnit() const {
  if (scaleMode == ScaleMode::FixedScale) return fixedScale > 0.f ? fixedScale : 1.f;
  const Vec2 screen = screenSize();
  if (screen.x <= 0.f || designSize.x <= 0.f || designSize.y <= 0.f) return 1.f;
  // For a 720 by 1280 design on a 1440 by 1280 screen these are 1 and 0: a weight of 0.5 gives a
  // scale of about 1.41, `WholeDesign` gives 1.
  const float byWidth = std::log2(screen.x / designSize.x);
  const float byHeight = std::log2(screen.y / designSize.y);
  if (scaleMode == ScaleMode::WholeDesign) return std::exp2(std::min(byWidth, byHeight));
  const float match = std::clamp(widthHeightWeight, 0.f, 1.f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::size() const { return screenSize() / pixelsPerUnit(); }

bool Canvas::isRoot() const {
  for (SceneObject* o = object().parent(); o; o = o->parent())
    if (auto* above = o->get<Canvas>(); above && above->enabled()) return false;
  return true;
}

Rect& Canvas::rect() {
  if (auto* r = object().get<Rect>()) return *r;
  return object().add<Rect>();
}

void Canvas::refresh() {
  if (!object().scene() || !isRoot()) return;
  const Vec2 screen = screenSize();
  const float scale = pixelsPerUnit();
  Rect& r = rect();
  if (r.anchorLow() != Vec2(0.5f) || r.anchorHigh() != Vec2(0.5f)) r.setAnchors(Vec2(0.5f), Vec2(0.5f));
  if (r.origin() != Vec2(0.5f)) r.setOrigin(Vec2(0.5f));
  r.setSize(screen / scale);

  Transform& t = transform();
  const Vec3 centre(screen * 0.5f, 0.f);
  // Compared first because each transform setter raises its version, even for an equal value.
  if (t.position() != centre) t.setPosition(centre);
  if (t.rotation() != kIdentityRotation) t.setRotation(kIdentityRotation);
  const Vec3 parentScale = t.parent() ? t.parent()->worldScale() : Vec3(1.f);
  // Divides out the parent's scale: 3 wanted under a parent of 2 gives 1.5. A zero parent scale
  // leaves the value undivided.
  auto over = [](float a, float b) { return b == 0.f ? a : a / b; };
  const Vec3 local(over(scale, parentScale.x), over(scale, parentScale.y), over(1.f, parentScale.z));
  if (t.localScale() != local) t.setLocalScale(local);
}

void Canvas::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<UiSystem>().addCanvas(*this);
  refresh();
}

void Canvas::onDeactivate() {
  if (Scene* scene = object().scene()) scene->engine().service<UiSystem>().removeCanvas(*this);
}

}  // namespace engine::ui

#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

Vec2 Canvas::screenSize() const {
  Scene* scene = object().scene();
  if (!scene) return Vec2(0.f);
  const Screen& screen = scene->engine().service<Screen>();
  return Vec2(float(std::max(screen.width, 1)), float(std::max(screen.height, 1)));
}

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScale::ConstantPixelSize) return constantScale > 0.f ? constantScale : 1.f;
  const Vec2 screen = screenSize();
  if (screen.x <= 0.f || referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return 1.f;
  const float byWidth = std::log2(screen.x / referenceResolution.x);
  const float byHeight = std::log2(screen.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

bool Canvas::isRoot() const {
  for (SceneObject* o = object().parent(); o; o = o->parent())
    if (auto* above = o->getComponent<Canvas>(); above && above->enabled()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() {
  if (auto* r = object().getComponent<RectTransform>()) return *r;
  return object().addComponent<RectTransform>();
}

void Canvas::refresh() {
  if (!object().scene() || !isRoot()) return;
  const Vec2 screen = screenSize();
  const float scale = scaleFactor();
  RectTransform& r = rectTransform();
  if (r.anchorMin() != Vec2(0.5f) || r.anchorMax() != Vec2(0.5f)) r.setAnchors(Vec2(0.5f), Vec2(0.5f));
  if (r.pivot() != Vec2(0.5f)) r.setPivot(Vec2(0.5f));
  r.setSizeDelta(screen / scale);

  Transform& t = transform();
  const Vec3 centre(screen * 0.5f, 0.f);
  if (t.position() != centre) t.setPosition(centre);
  if (t.rotation() != kIdentityRotation) t.setRotation(kIdentityRotation);
  const Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3(1.f);
  auto over = [](float a, float b) { return b == 0.f ? a : a / b; };
  const Vec3 local(over(scale, parentScale.x), over(scale, parentScale.y), over(1.f, parentScale.z));
  if (t.localScale() != local) t.setLocalScale(local);
}

void Canvas::onEnable() {
  if (Scene* scene = object().scene()) scene->engine().service<UiSystem>().addCanvas(*this);
  refresh();
}

void Canvas::onDisable() {
  if (Scene* scene = object().scene()) scene->engine().service<UiSystem>().removeCanvas(*this);
}

}  // namespace engine::ui

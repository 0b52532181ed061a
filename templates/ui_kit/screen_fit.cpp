/*
 * Gives a screen root a fixed, centred size for building, then stretches it over its parent once
 * it is created under one.
 */
#include "templates/ui_kit/screen_fit.h"

#include "engine/ui/rect.h"
#include "templates/ui_kit/metrics.h"

namespace kit {

void ScreenFit::onCreate() {
  auto* rect = object().get<engine::ui::Rect>();
  // Without a parent rect there is nothing to stretch over, so the size stays as it was.
  if (rect && rect->parentRect()) rect->stretch();  // the widgets move with the change of size
}

void fitScreenRoot(engine::SceneObject& root) {
  auto* rect = root.get<engine::ui::Rect>();
  if (!rect) rect = &root.add<engine::ui::Rect>();
  rect->setAnchors(engine::Vec2(0.5f), engine::Vec2(0.5f));
  rect->setOrigin(engine::Vec2(0.5f));
  rect->setSize(kDesignSize);
  rect->setAnchoredPosition(engine::Vec2(0.f));
  root.add<ScreenFit>();
}

}  // namespace kit

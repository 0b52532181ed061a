#pragma once
// A screen built as a template has no canvas above it yet: laid out against nothing, its
// widgets would keep positions worked out for a screen of no size. `fitScreenRoot` lays the
// root out at the design size (1080 x 1920) while the builder places the widgets; once the
// screen is made under the canvas, the root stretches over it and every widget follows its
// anchors (edges stay on edges on taller phones and on tablets).
//
//   void buildShopScreen(engine::SceneObject& root) { kit::fitScreenRoot(root); ... }
#include "engine/component.h"
#include "engine/scene_object.h"

namespace kit {

class ScreenFit final : public engine::Cloneable<ScreenFit> {
 public:
  void onCreate() override;
};

// Call first in a screen's builder.
void fitScreenRoot(engine::SceneObject& root);

}  // namespace kit

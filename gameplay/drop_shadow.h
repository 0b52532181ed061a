#pragma once
// The shadow a held product throws straight down on what is under it (the box, the cart, the
// counter), so that the player sees where it will fall when let go. One per level scene, on an
// object with a flat dark disc as its child; the held product moves it and hides it again.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/scene_object.h"

class DropShadow final : public engine::Cloneable<DropShadow> {
 public:
  static constexpr float kLift = 0.004f;  // above the surface it lies on, so it never flickers into it

  // Under `held`, whose bottom is `bottom` (world height) and whose footprint is `footprint`
  // (world x, z): on the first solid below that bottom, or hidden when there is none.
  void Follow(engine::Vec3 held, float bottom, engine::Vec2 footprint);
  void Hide();

 private:
  engine::SceneObject* Disc() const;
  // The surface under a held product changes slowly as it moves: it is found again every few
  // frames and kept in between, the disc following the product every frame.
  static constexpr int kFramesPerLook = 3;
  int framesToLook_ = 0;
  float surface_ = 0.f;
  bool onSurface_ = false;
};

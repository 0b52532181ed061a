#pragma once
// Where a finger goes to carry a dragged product: a held product follows the world point under
// the finger at the depth where the drag began, so the finger aims at the point of that depth
// that lies straight above (or below) the wanted place.
#include "engine/camera/camera.h"
#include "engine/math.h"

// The point above `to` (same x and z) at view depth `depth` of `camera`.
inline engine::Vec3 pointAtDepthAbove(const engine::Camera& camera, float depth, engine::Vec3 to) {
  const engine::Transform& eye = camera.transform();
  const engine::Vec3 f = eye.forward();
  const engine::Vec3 c = eye.position();
  const float y = c.y + (depth - (f.x * (to.x - c.x) + f.z * (to.z - c.z))) / f.y;
  return engine::Vec3(to.x, y, to.z);
}

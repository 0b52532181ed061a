#pragma once
// A ray in world space, and what a ray query finds.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Collider;
class SceneObject;

struct Ray {
  Vec3 origin{0.f};
  Vec3 direction{0.f, 0.f, 1.f};  // unit length
  Vec3 at(float distance) const { return origin + direction * distance; }
};

struct RayHit {
  Ref<Collider> collider;
  Ref<SceneObject> object;  // the collider's own object
  Vec3 point{0.f};
  Vec3 normal{0.f};
  float distance = 0;
};

}  // namespace engine

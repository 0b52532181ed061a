#pragma once
// A perspective camera at its object's position, looking along the object's forward (+z)
// with its up (+y). The aspect comes from the render target (the Screen service).
//
// Screen coordinates are pixels of the render target, origin bottom-left, y up; the third
// component of a screen point is the depth in world units in front of the camera.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics/ray.h"

namespace engine {

class Camera final : public Cloneable<Camera> {
 public:
  float viewAngle = 60.f;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000.f;

  // The first active camera whose object is tagged "PrimaryCamera", else the first active
  // camera (in the order they became active); nullptr when there is none.
  static Camera* primary();

  Vec2 screenSize() const;
  float aspect() const;  // width / height

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix() const;

  Vec3 worldToScreen(Vec3 world) const;
  Vec3 screenToWorld(Vec3 screen) const;
  // From the near plane through the screen point.
  Ray rayThrough(Vec2 screen) const;

  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace engine

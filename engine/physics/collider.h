#pragma once
// Collider shapes. Sizes and the centre are in the object's local units; the physics world
// scales them by the object's world scale. A collider on an object without a PhysicsBody
// joins the nearest PhysicsBody above it; with none above, it is a fixed collider that
// follows its object when code moves it. A trigger reports contacts instead of colliding.
#include <cstdint>
#include <memory>

#include "engine/component.h"
#include "engine/math.h"

class btCollisionShape;

namespace engine {

class Physics;

class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& other)
      : Component(other), trigger_(other.trigger_), pressThrough_(other.pressThrough_), center_(other.center_) {}

  bool trigger() const { return trigger_; }
  void setTrigger(bool on);
  // A press of a finger passes through this collider to whatever lies behind it (a ray cast for
  // presses does not stop here); it still collides as before.
  bool pressThrough() const { return pressThrough_; }
  void setPressThrough(bool on) { pressThrough_ = on; }
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);

  // The shape at the origin for a world scale of `scale`.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;

  void onActivate() override;
  void onDeactivate() override;

 protected:
  // Settings changed: the physics world rebuilds the shape before its next use.
  void changed();

 private:
  friend class Physics;
  Physics* physics() const;

  bool trigger_ = false;
  bool pressThrough_ = false;
  Vec3 center_{0.f};
  uint32_t physicsId_ = 0;  // given by the physics world while registered; 0 otherwise
};

class BoxCollider final : public Cloneable<BoxCollider, Collider> {
 public:
  Vec3 size() const { return size_; }
  void setSize(Vec3 s) { size_ = s; changed(); }
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  Vec3 size_{1.f};
};

// Non-uniform scale: the largest axis scales the radius.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; changed(); }
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

// Upright along the local y axis; x and z scale the radius (the larger one), y the height.
class CylinderCollider final : public Cloneable<CylinderCollider, Collider> {
 public:
  float radius() const { return radius_; }
  void setRadius(float r) { radius_ = r; changed(); }
  float height() const { return height_; }
  void setHeight(float h) { height_ = h; changed(); }
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 1.f;
};

}  // namespace engine

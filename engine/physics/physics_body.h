#pragma once
// A physics body. Kinematic bodies are moved only by code (through their transform);
// dynamic ones fall with gravity, collide and write their pose back to the transform.
// The body's shape is made of the solid colliders on its object and on the objects below
// it that have no PhysicsBody of their own. Code that moves a dynamic body teleports it.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Physics;

class PhysicsBody final : public Cloneable<PhysicsBody> {
 public:
  bool kinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool gravity() const { return gravity_; }
  void setGravity(bool on);
  float mass() const { return mass_; }
  void setMass(float kg);

  // World units per second; zero for kinematic bodies.
  Vec3 velocity() const;
  void setVelocity(Vec3 v);
  // Radians per second about the world axes.
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // At rest and no longer simulated until something touches or moves it.
  bool asleep() const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class Physics;
  Physics* physics() const;
  void changed();

  bool kinematic_ = false;
  bool gravity_ = true;
  float mass_ = 1.f;
  // Kept while the body is not in the physics world (no solid collider yet).
  Vec3 velocity_{0.f};
  Vec3 angularVelocity_{0.f};
};

}  // namespace engine

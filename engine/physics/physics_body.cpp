/*
 * Holds a body's settings and last requested velocities, and passes changes on to the engine's
 * Physics service while the component runs. Activation registers the body there and deactivation
 * removes it. The velocity getters ask the service when it is reachable and otherwise fall back on
 * the stored fields.
 */
#include "engine/physics/physics_body.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene_object.h"

namespace engine {

// Null without a scene or while not running, so callers must check.
Physics* PhysicsBody::physics() const {
  Scene* scene = object().scene();
  return scene && running() ? &scene->engine().service<Physics>() : nullptr;
}

void PhysicsBody::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<Physics>().add(*this);
}

void PhysicsBody::onDeactivate() {
  if (Scene* scene = object().scene()) scene->engine().service<Physics>().remove(*this);
}

void PhysicsBody::changed() {
  if (Physics* p = physics()) p->changed(*this);
}

void PhysicsBody::setKinematic(bool on) {
  if (kinematic_ == on) return;
  kinematic_ = on;
  // Without this, a body made dynamic again outside the world would report its old speed.
  if (on) velocity_ = angularVelocity_ = Vec3(0.f);
  changed();
}

void PhysicsBody::setGravity(bool on) {
  if (gravity_ == on) return;
  gravity_ = on;
  changed();
}

void PhysicsBody::setMass(float kg) {
  if (mass_ == kg) return;
  mass_ = kg;
  changed();
}

Vec3 PhysicsBody::velocity() const {
  if (Physics* p = physics()) return p->velocity(*this);
  return kinematic_ ? Vec3(0.f) : velocity_;
}

Vec3 PhysicsBody::angularVelocity() const {
  if (Physics* p = physics()) return p->angularVelocity(*this);
  return kinematic_ ? Vec3(0.f) : angularVelocity_;
}

void PhysicsBody::setVelocity(Vec3 v) {
  if (kinematic_) return;
  velocity_ = v;
  // The call takes both velocities, so the current spin is read back and passed along with the new
  // one.
  if (Physics* p = physics()) p->setVelocity(*this, v, angularVelocity());
}

void PhysicsBody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  angularVelocity_ = w;
  if (Physics* p = physics()) p->setVelocity(*this, velocity(), w);
}

bool PhysicsBody::asleep() const {
  Physics* p = physics();
  return p && p->asleep(*this);
}

}  // namespace engine

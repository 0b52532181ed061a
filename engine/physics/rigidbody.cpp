/*
 * Mirrors body settings into the Physics service. Setters store the value first and then notify,
 * so a change made while disabled stays in the fields. Enabling adds the body to the service and
 * disabling removes it; both go by the scene alone, not by physics().
 */
#include "engine/physics/rigidbody.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene_object.h"

namespace engine {

Physics* Rigidbody::physics() const {
  Scene* scene = object().scene();
  return scene && isActiveAndEnabled() ? &scene->engine().service<Physics>() : nullptr;
}

void Rigidbody::onEnable() {
  if (Scene* scene = object().scene()) scene->engine().service<Physics>().add(*this);
}

void Rigidbody::onDisable() {
  if (Scene* scene = object().scene()) scene->engine().service<Physics>().remove(*this);
}

void Rigidbody::changed() {
  if (Physics* p = physics()) p->changed(*this);
}

void Rigidbody::setKinematic(bool on) {
  // An equal value returns early, so repeated calls send the service no needless change.
  if (kinematic_ == on) return;
  kinematic_ = on;
  if (on) velocity_ = angularVelocity_ = Vec3(0.f);
  changed();
}

void Rigidbody::setUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  changed();
}

void Rigidbody::setMass(float kg) {
  if (mass_ == kg) return;
  mass_ = kg;
  changed();
}

Vec3 Rigidbody::velocity() const {
  if (Physics* p = physics()) return p->velocity(*this);
  return kinematic_ ? Vec3(0.f) : velocity_;
}

Vec3 Rigidbody::angularVelocity() const {
  if (Physics* p = physics()) return p->angularVelocity(*this);
  return kinematic_ ? Vec3(0.f) : angularVelocity_;
}

void Rigidbody::setVelocity(Vec3 v) {
  // A kinematic body drops the request; it does not take effect later when the body turns dynamic.
  if (kinematic_) return;
  velocity_ = v;
  if (Physics* p = physics()) p->setVelocity(*this, v, angularVelocity());
}

void Rigidbody::setAngularVelocity(Vec3 w) {
  if (kinematic_) return;
  angularVelocity_ = w;
  if (Physics* p = physics()) p->setVelocity(*this, velocity(), w);
}

bool Rigidbody::isSleeping() const {
  Physics* p = physics();
  // False when the service is out of reach, as for a disabled body.
  return p && p->isSleeping(*this);
}

}  // namespace engine

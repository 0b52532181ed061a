/*
 * Links colliders to their scene's Physics and turns their settings into Bullet shapes. Setters
 * store the value and then call changed(), which only flags the collider, so several edits before
 * the next sync cost one rebuild through makeShape().
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene_object.h"

namespace engine {
namespace {
// Bullet misbehaves with flat or empty shapes; keep every extent a little above zero.
constexpr float kMinExtent = 1e-4f;
float extent(float v) { return std::max(v, kMinExtent); }
float largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }
}  // namespace

Physics* Collider::physics() const {
  Scene* scene = object().scene();
  return scene ? &scene->engine().service<Physics>() : nullptr;
}

void Collider::onActivate() {
  if (Physics* p = physics()) p->add(*this);
}

void Collider::onDeactivate() {
  if (Physics* p = physics()) p->remove(*this);
}

void Collider::changed() {
  // An id of 0 means unregistered: the new value simply waits until a shape is made.
  if (!physicsId_) return;
  if (Physics* p = physics()) p->changed(*this);
}

void Collider::setTrigger(bool on) {
  if (trigger_ == on) return;
  trigger_ = on;
  changed();
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  changed();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  // Bullet takes half extents: size 2 at scale 3 gives 3.
  const Vec3 half = size_ * scale * 0.5f;
  return std::make_unique<btBoxShape>(btVector3(extent(half.x), extent(half.y), extent(half.z)));
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(extent(radius_ * largest(scale)));
}

std::unique_ptr<btCollisionShape> CylinderCollider::makeShape(Vec3 scale) const {
  // Radius 0.5 and height 1 at scale (2, 5, 3) give radius 1.5 and half height 2.5.
  const float r = extent(radius_ * std::max(scale.x, scale.z));
  return std::make_unique<btCylinderShape>(btVector3(r, extent(height_ * scale.y * 0.5f), r));
}

}  // namespace engine

/*
 * Turns a transform's local values into world values and back by walking the parent chain. World
 * matrices are cached and refreshed parent first, while rotation and scale are composed link by
 * link without the cache. Setters that take world values convert them to local ones, and each
 * local change raises the version that makes dependent matrices stale.
 */
#include "engine/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene_object.h"

namespace engine {

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

bool Transform::worldCurrent() const {
  if (worldStamp_ == 0) return false;
  // A matrix worked out at stamp 7 goes stale once an ancestor's version becomes 8, even if this
  // transform was not touched.
  for (const Transform* t = this; t; t = t->parent_)
    if (t->version_ > worldStamp_) return false;
  return true;
}

Mat4 Transform::localToWorld() const {
  if (!worldCurrent()) {
    world_ = parent_ ? parent_->localToWorld() * localMatrix() : localMatrix();
    worldStamp_ = lastStamp_;
  }
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->localToWorld(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
}

Vec3 Transform::worldScale() const {
  const Transform* p = parent();
  return p ? p->worldScale() * localScale_ : localScale_;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  // World is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::localToWorld(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1.f)); }

Vec3 Transform::worldToLocal(Vec3 world) const {
  return Vec3(worldToLocal() * Vec4(world, 1.f));
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
  const Vec3 dir = target - position();
  // A target at this position gives no direction to normalize, so the rotation stays.
  if (glm::length(dir) < 1e-6f) return;
  // quatLookAtLH points +z at the target in our left-handed world.
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

void Transform::copyLocalFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  touch();
}

}  // namespace engine

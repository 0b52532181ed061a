#pragma once
// Position, rotation and scale of a scene object, local to its parent; world values are
// derived through the parent chain on demand, the world matrix kept until something on the
// chain changes.
#include <cstdint>

#include "engine/math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }
  Transform* parent() const { return parent_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localAngles() const { return eulerFromQuat(localRotation_); }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); touch(); }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }
  void setLocalAngles(Vec3 degrees) { setLocalRotation(quatFromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldAngles() const { return eulerFromQuat(rotation()); }
  Vec3 worldScale() const;
  // Inline: moving a root object (the common case) is a plain store.
  void setPosition(Vec3 world) { setLocalPosition(parent_ ? parent_->worldToLocal(world) : world); }
  void setRotation(Quat world);
  void setWorldAngles(Vec3 degrees) { setRotation(quatFromEuler(degrees)); }

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 localToWorld(Vec3 local) const;
  Vec3 worldToLocal(Vec3 world) const;
  Vec3 localToWorldDirection(Vec3 local) const { return rotation() * local; }

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
  void lookAt(Vec3 worldTarget, Vec3 worldUp = Vec3(0, 1, 0));

  // Grows on every change of this transform's local values and of its parent link; systems
  // that mirror poses (physics bodies) compare it to know when to copy.
  uint64_t version() const { return version_; }

  void copyLocalFrom(const Transform& other);

 private:
  friend class SceneObject;  // keeps `parent_` the transform of the object's parent

  // Versions are stamps of one counter shared by every transform: a world matrix worked out
  // at stamp S is still right while no transform on the chain has a version above S.
  void touch() { version_ = ++lastStamp_; }
  bool worldCurrent() const;

  SceneObject* owner_;  // the transform is a member of its owner: same lifetime
  Transform* parent_ = nullptr;  // a copy of the owner's link, so world values need not ask it
  Vec3 localPosition_{0.f};
  Quat localRotation_ = kIdentityRotation;
  Vec3 localScale_{1.f};
  inline static uint64_t lastStamp_ = 0;  // the main thread's: scene objects live there
  uint64_t version_ = ++lastStamp_;
  mutable Mat4 world_{1.f};
  mutable uint64_t worldStamp_ = 0;  // the counter when world_ was worked out; 0: never
};

}  // namespace engine

#pragma once
// The physics world, on Bullet. It runs once per fixed step, after the onFixedStep hooks:
//   1. brings the world in step with the scene: new, removed and reparented colliders and
//      bodies, and every object that code moved (only those whose transform chain changed);
//   2. advances the simulation by the fixed step (a body that only code moves is awake just
//      for the steps it moved in, so what rests on it can fall asleep);
//   3. writes the poses of awake dynamic bodies back to their transforms;
//   4. delivers trigger contacts that began or ended in this step.
//
// Trigger contacts are tracked per pair of colliders, at least one of them a trigger (two
// colliders of one body never pair). Each side's object gets the hook with the other
// collider: a body entering a zone tagged "Goal" sees `other` tagged "Goal", and the
// zone's object sees the body's collider. A contact lasts while the shapes overlap
// (touching is not enough), asleep or awake. Enter and exit come once each per contact;
// a collider that leaves the world (disabled, deactivated, destroyed) ends its contacts
// without exit hooks, since its object may be half torn down by then.
#include <memory>
#include <optional>

#include "engine/math.h"
#include "engine/physics/ray.h"
#include "engine/service.h"

namespace engine {

class Engine;
class Collider;
class PhysicsBody;

class Physics final : public System {
 public:
  // Rays reach at most this far; Bullet works with finite segments.
  static constexpr float kMaxRayDistance = 10000.f;

  explicit Physics(Engine& engine);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  void onFixedStep() override;

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // The nearest collider along the ray; triggers only when asked.
  std::optional<RayHit> castRay(Vec3 origin, Vec3 direction, float maxDistance = kMaxRayDistance,
                                    bool hitTriggers = false);
  std::optional<RayHit> castRay(const Ray& ray, float maxDistance = kMaxRayDistance,
                                    bool hitTriggers = false) {
    return castRay(ray.origin, ray.direction, maxDistance, hitTriggers);
  }
  // What a finger's press reaches along the ray: the nearest solid that does not let presses
  // through (see Collider::pressThrough).
  std::optional<RayHit> castPress(const Ray& ray, float maxDistance = kMaxRayDistance);

  // Brings the world in step with the scene now; the step and ray queries do it themselves.
  void sync();
  // Collision objects in the world, for tests and diagnostics.
  size_t objectCount() const;

  // --- called by the physics components ---
  void add(Collider& c);
  void remove(Collider& c);
  void changed(Collider& c);
  void add(PhysicsBody& rb);
  void remove(PhysicsBody& rb);
  void changed(PhysicsBody& rb);
  Vec3 velocity(const PhysicsBody& rb) const;
  Vec3 angularVelocity(const PhysicsBody& rb) const;
  void setVelocity(PhysicsBody& rb, Vec3 linear, Vec3 angular);
  bool asleep(const PhysicsBody& rb) const;

 private:
  struct World;
  std::unique_ptr<World> world_;  // keeps Bullet out of this header
};

}  // namespace engine

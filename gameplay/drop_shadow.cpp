/*
 * Lays a disc on the surface found by a downward ray. Follow keeps the last height between rays,
 * while Hide drops the count so the next Follow looks afresh.
 */
#include "gameplay/drop_shadow.h"

#include "engine/engine.h"
#include "engine/physics/physics.h"

namespace {
constexpr float kReach = 3.f;          // metres below the held product
constexpr float kFootprintShare = 0.85f;
constexpr float kThickness = 0.002f;
}  // namespace

engine::SceneObject* DropShadow::Disc() const { return object().children().empty() ? nullptr : object().children().front().get(); }

void DropShadow::Follow(engine::Vec3 held, float bottom, engine::Vec2 footprint) {
  engine::SceneObject* disc = Disc();
  if (!disc) return;
  // A look leaves the count at 2, so calls 1, 4 and 7 cast the ray; a hidden disc forces a cast on
  // every call.
  if (framesToLook_-- <= 0 || !disc->activeFlag()) {
    framesToLook_ = kFramesPerLook - 1;
    engine::Physics* physics = engine::Engine::current().find<engine::Physics>();
    // Starting just under the product's bottom keeps the ray from meeting the product itself.
    const auto hit = physics ? physics->castRay(engine::Vec3(held.x, bottom - kLift, held.z), engine::Vec3(0.f, -1.f, 0.f), kReach)
                             : std::nullopt;
    onSurface_ = hit.has_value();
    if (hit) surface_ = hit->point.y;
  }
  if (!onSurface_) return Hide();
  disc->transform().setPosition(engine::Vec3(held.x, surface_ + kLift, held.z));
  disc->transform().setLocalScale(engine::Vec3(footprint.x * kFootprintShare, kThickness, footprint.y * kFootprintShare));
  disc->setActive(true);
}

void DropShadow::Hide() {
  framesToLook_ = 0;
  if (engine::SceneObject* disc = Disc(); disc && disc->activeFlag()) disc->setActive(false);
}

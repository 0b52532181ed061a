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
  engine::Physics* physics = engine::Engine::current().find<engine::Physics>();
  const auto hit = physics ? physics->castRay(engine::Vec3(held.x, bottom - kLift, held.z), engine::Vec3(0.f, -1.f, 0.f), kReach)
                           : std::nullopt;
  if (!hit) return Hide();
  disc->transform().setPosition(hit->point + engine::Vec3(0.f, kLift, 0.f));
  disc->transform().setLocalScale(engine::Vec3(footprint.x * kFootprintShare, kThickness, footprint.y * kFootprintShare));
  disc->setActive(true);
}

void DropShadow::Hide() {
  if (engine::SceneObject* disc = Disc()) disc->setActive(false);
}

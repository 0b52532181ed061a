#pragma once
// An engine per test (from the core fixture) with helpers to make emitters and read the
// particle system.
#include <string>

#include "engine/particles/particle_emitter.h"
#include "engine/particles/particle_system.h"
#include "engine/scene.h"
#include "tests/core/fixture.h"

class ParticleTest : public CoreTest {
 protected:
  // An emitter on a new root object at `where`, made inactive so the settings are in place
  // before it is enabled (and plays).
  engine::ParticleEmitter& makeEmitter(const engine::ParticleSettings& settings, engine::Vec3 where = {0, 0, 0},
                                       uint32_t seed = 0) {
    engine::SceneObject& holder = scene().create("Emitter");
    holder.setActive(false);
    holder.transform().setPosition(where);
    auto& emitter = holder.add<engine::ParticleEmitter>();
    emitter.settings = settings;
    emitter.randomSeed = seed;
    holder.setActive(true);
    return emitter;
  }

  engine::ParticleSystem& particleSystem() { return engine_.service<engine::ParticleSystem>(); }

  // One burst of `count` at the start, each particle living `life` seconds, not looping.
  static engine::ParticleSettings burst(int count, float life = 1.f) {
    engine::ParticleSettings s;
    s.duration = 0.5f;
    s.bursts = {{0.f, count}};
    s.maxParticles = count;
    s.lifetime = life;
    return s;
  }
};

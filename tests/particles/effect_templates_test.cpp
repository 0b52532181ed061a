/*
 * Runs the game's registered particle effects through the particle manager, as the game would
 * start them, and checks their look and their lifetime. The fixture registers the templates,
 * show() starts an effect by name and waits for its emitter, and the tests then advance the clock
 * and read the particles. Where the manager is expected to remove an effect, the test holds it by
 * an engine::Ref, which turns false once the object is gone.
 */
#include "templates/vfx/effect_templates.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/const.h"
#include "core/particle_manager.h"
#include "engine/assets.h"
#include "tests/particles/fixture.h"

namespace {

using engine::ParticleEmitter;
using engine::Vec3;

class EffectTemplatesTest : public ParticleTest {
 protected:
  // The manager finds effects by their template path, so they have to be registered before the
  // first StartParticle.
  EffectTemplatesTest() { registerEffectTemplates(assets()); }

  // Starts the effect through the manager at `where` and returns its emitter once it is in
  // the scene, or nullptr.
  ParticleEmitter* show(const std::string& name, Vec3 where, float time) {
    // StartParticle is not asked for a result; the effect is looked up by name on each of up to 30
    // frames. An older effect of the same name still in the scene could be found instead, so tests
    // remove theirs before starting it again.
    ParticleManager::Instance()->StartParticle(name, where, time);
    for (int i = 0; i < 30; ++i) {
      frame();
      if (SceneObject* effect = scene().find(name))
        if (auto* emitter = effect->get<ParticleEmitter>()) return emitter;
    }
    return nullptr;
  }
  using SceneObject = engine::SceneObject;
};

TEST_F(EffectTemplatesTest, TheGamesThreeEffectsAreRegisteredUnderTheEffectFolder) {
  std::vector<std::string> names;
  for (const EffectTemplate& e : effectTemplates()) names.emplace_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Item_Pickup", "Item_Drop_Box", "Conffeti"}));
  for (const std::string& name : names) EXPECT_TRUE(assets().hasTemplate(Const::PARTICLE_PATH + name)) << name;
}

TEST_F(EffectTemplatesTest, EachInstantiatesAndEmitsWhereItIsPlaced) {
  for (const EffectTemplate& e : effectTemplates()) {
    const std::string name(e.name);
    const Vec3 where{2, 1, -3};
    ParticleEmitter* emitter = show(name, where, 0.f);
    ASSERT_NE(emitter, nullptr) << name;
    frame();
    ASSERT_FALSE(emitter->particles().empty()) << name;
    // Just after the start the particles have had no time to travel, so their distance shows where
    // the effect was placed.
    for (const engine::Particle& p : emitter->particles()) EXPECT_LT(glm::length(p.position - where), 0.5f) << name;
    scene().destroy(emitter->object());
    frame();
  }
}

// The pick-up and drop effects are removed after 2 seconds: they must be over by then, not cut off.
TEST_F(EffectTemplatesTest, ShortEffectsAreOverBeforeTheyAreRemoved) {
  for (const char* name : {"Item_Pickup", "Item_Drop_Box"}) {
    ParticleEmitter* emitter = show(name, Vec3(0.f), 2.f);
    ASSERT_NE(emitter, nullptr) << name;
    const engine::Ref<ParticleEmitter> held(emitter);
    // At 1.5 s the last particle must be gone while the object still exists; at 2.5 s the
    // manager's 2 seconds have passed.
    engine_.advance(1.5);
    ASSERT_TRUE(held) << name;
    EXPECT_FALSE(held->isAlive()) << name;
    engine_.advance(1.0);
    EXPECT_FALSE(held) << name << " is removed by the manager";
  }
}

TEST_F(EffectTemplatesTest, ConfettiIsColourfulAndFallsForAFewSeconds) {
  const Vec3 where{3.2f, 1.2f, -3.7f};
  // A time of 0 must not lead to removal, since this plain pointer is still read six seconds
  // later.
  ParticleEmitter* emitter = show("Conffeti", where, 0.f);
  ASSERT_NE(emitter, nullptr);
  engine_.advance(0.5);
  std::set<std::tuple<float, float, float>> colours;
  float highest = where.y;
  for (const engine::Particle& p : emitter->particles()) {
    colours.insert({p.colour.x, p.colour.y, p.colour.z});
    highest = std::max(highest, p.position.y);
  }
  EXPECT_GE(colours.size(), 5u);
  EXPECT_GT(highest, where.y + 0.5f);  // shot up first
  engine_.advance(1.5);
  ASSERT_GT(emitter->particles().size(), 20u);
  size_t falling = 0;
  for (const engine::Particle& p : emitter->particles()) falling += p.velocity.y < 0.f;
  // Integer arithmetic: with 21 particles the bound is 189 / 10 = 18, so at least 19 must be
  // falling.
  EXPECT_GT(falling, emitter->particles().size() * 9 / 10);
  EXPECT_TRUE(emitter->isAlive());  // still going two seconds in
  engine_.advance(4.0);
  EXPECT_FALSE(emitter->isAlive());  // and over within six
}

TEST_F(EffectTemplatesTest, AtTimeScaleZeroEveryEffectFreezesAndStays) {
  for (const EffectTemplate& e : effectTemplates()) {
    const std::string name(e.name);
    ParticleEmitter* emitter = show(name, Vec3(0.f), 2.f);
    ASSERT_NE(emitter, nullptr) << name;
    const engine::Ref<ParticleEmitter> held(emitter);
    engine_.advance(0.2);
    // A copy, because the emitter goes on changing its own particles.
    const std::vector<engine::Particle> before(emitter->particles().begin(), emitter->particles().end());
    time().timeScale = 0;
    // Ten seconds are far beyond the 2 seconds given, so the effect survives just because its
    // removal also runs on game time.
    engine_.advance(10.0);
    ASSERT_TRUE(held) << name;
    ASSERT_EQ(held->particles().size(), before.size()) << name;
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(held->particles()[i].position, before[i].position) << name;
    time().timeScale = 1;
    // 0.2 s before the freeze and 1.6 s now make 1.8 s of game time, short of 2; the next 0.4 s
    // passes it.
    engine_.advance(1.6);
    EXPECT_TRUE(held) << name;
    engine_.advance(0.4);
    EXPECT_FALSE(held) << name;
  }
}

}  // namespace

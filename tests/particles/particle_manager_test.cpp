/*
 * These tests drive ParticleManager on a running engine with a small registered template, and look
 * at the scene and the log for results. A start call returns before anything exists, so most tests
 * step frames until a marked object turns up, then check its parent and pose and measure in game
 * time how long it stays. Marks, not names, decide what counts as a live effect, so every template
 * registered here adds one. The later tests bypass the start call and run the loading routine
 * itself, recording what its callback receives.
 */
#include "core/particle_manager.h"

#include <string>
#include <vector>

#include "core/const.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "tests/particles/fixture.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

struct EffectMark : engine::Cloneable<EffectMark> {};

// Neither the position nor the rotation is zero, so a pose kept from the template differs from one
// that was reset or overwritten.
const Vec3 kTemplatePosition{0.5f, 0.25f, 0.f};
const Vec3 kTemplateAngles{0.f, 45.f, 0.f};

bool near(Vec3 a, Vec3 b) { return glm::length(a - b) < 1e-4f; }
// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between them, so this limit lets through about half a degree.
bool near(Quat a, Quat b) { return std::abs(glm::dot(a, b)) > 1.f - 1e-5f; }

class ParticleManagerTest : public ParticleTest {
 protected:
  ParticleManagerTest() {
    assets().registerTemplate(Const::PARTICLE_PATH + "Probe", [](SceneObject& root) {
      root.setName("Probe");
      root.transform().setLocalPosition(kTemplatePosition);
      root.transform().setLocalAngles(kTemplateAngles);
      root.add<EffectMark>();
    });
  }

  static ParticleManager& manager() { return *ParticleManager::Instance(); }

  // Objects already marked for destruction are skipped, so an effect counts as gone from the
  // moment its destruction is requested.
  std::vector<EffectMark*> liveMarks() {
    std::vector<EffectMark*> out;
    for (const auto& root : scene().roots())
      for (EffectMark* m : root->findAllInChildren<EffectMark>(true))
        if (!m->object().isDestroyPending()) out.push_back(m);
    return out;
  }

  // Frames until an effect is in the scene (at most `limit`); the effect or nullptr.
  SceneObject* waitForEffect(int limit = 30) {
    // Looks before stepping, so an effect already present is returned without time moving on. With
    // several alive, the first in root order is returned.
    for (int i = 0; i < limit; ++i) {
      if (auto marks = liveMarks(); !marks.empty()) return &marks.front()->object();
      frame();
    }
    return nullptr;
  }
  // Game seconds, in frames of 1/60 s, until no effect is left (at most `limit` seconds).
  double secondsUntilGone(double limit) {
    // Both the result and the limit are in game time, counted from this call and not from the
    // effect's start. Call it only while game time runs, since a standing clock would never reach
    // the limit.
    const double from = time().gameTime;
    while (!liveMarks().empty() && time().gameTime - from < limit) frame();
    return time().gameTime - from;
  }

  static size_t logLines() { return engine::Log::entries().size(); }
};

TEST_F(ParticleManagerTest, ShowsAtAWorldPointWithTheTemplateRotationAndRemovesItAfterItsTime) {
  const Vec3 p{1, 2, 3};
  manager().StartParticle("Probe", p, 2.f);
  EXPECT_TRUE(liveMarks().empty());  // returns at once; the load comes later
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), nullptr);
  // The given point replaces the template's position, while the rotation checked next is still the
  // template's own.
  EXPECT_TRUE(near(effect->transform().position(), p));
  EXPECT_TRUE(near(effect->transform().rotation(), engine::quatFromEuler(kTemplateAngles)));
  const double lived = secondsUntilGone(5.0);
  // Its time, plus one fixed step and the frame that notices.
  EXPECT_GE(lived, 2.0);
  EXPECT_LE(lived, 2.0 + time().fixedStep + 2.0 / 60 + 1e-6);
  EXPECT_EQ(logLines(), 0u);
}

TEST_F(ParticleManagerTest, TakesAWorldRotationWhenGivenOne) {
  const Quat turn = engine::quatFromEuler({10, 20, 30});
  manager().StartParticle("Probe", Vec3(4, 0, 0), turn, 1.f);
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(near(effect->transform().position(), Vec3(4, 0, 0)));
  // The given rotation replaces the template's 45 degree turn and is not combined with it.
  EXPECT_TRUE(near(effect->transform().rotation(), turn));
  EXPECT_LT(secondsUntilGone(3.0), 1.1);
}

TEST_F(ParticleManagerTest, WithTimeZeroUnderAParentItStaysUntilTheParentGoes) {
  SceneObject& level = scene().create("Level");
  level.transform().setPosition({10, 0, 0});
  level.transform().setWorldAngles({0, 90, 0});
  const Vec3 p{3.2f, 1.2f, -3.7f};
  manager().StartParticle("Probe", p, 0.f, &level);
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), &level);
  // Under a parent the point is still a world position, although the parent is moved and turned.
  // The rotation is treated differently: the template's stays local, so the parent's 90 degrees
  // come on top.
  EXPECT_TRUE(near(effect->transform().position(), p));
  EXPECT_TRUE(near(effect->transform().localRotation(), engine::quatFromEuler(kTemplateAngles)));
  engine_.advance(30.0);
  ASSERT_EQ(liveMarks().size(), 1u);
  scene().destroy(level);
  frame();
  EXPECT_TRUE(liveMarks().empty());
  // Runs on after the effect went with its parent, so that anything still acting on it would have
  // time to show up in the log.
  engine_.advance(1.0);
  EXPECT_EQ(logLines(), 0u);
}

TEST_F(ParticleManagerTest, UnderAParentWithoutAPositionItKeepsTheTemplatePose) {
  SceneObject& level = scene().create("Level");
  level.transform().setPosition({0, 5, 0});
  manager().StartParticle("Probe", 1.f, &level);
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->parent(), &level);
  // Without a point the template position is local to the parent: with the level at y = 5, the
  // effect stands at y = 5.25 in the world.
  EXPECT_TRUE(near(effect->transform().localPosition(), kTemplatePosition));
  EXPECT_TRUE(near(effect->transform().localRotation(), engine::quatFromEuler(kTemplateAngles)));
  EXPECT_LT(secondsUntilGone(3.0), 1.1);
  // The end of the effect's time removes the effect alone, and its parent stays.
  EXPECT_EQ(scene().find("Level"), &level);
}

TEST_F(ParticleManagerTest, AMissingEffectCreatesNothingAndLogsNothing) {
  SceneObject& level = scene().create("Level");
  manager().StartParticle("Nothing", Vec3(0.f), 2.f);
  manager().StartParticle("Nothing", Vec3(0.f), Quat(engine::kIdentityRotation), 2.f);
  manager().StartParticle("Nothing", Vec3(0.f), 0.f, &level);
  manager().StartParticle("Nothing", 0.f, &level);
  // Longer than the 2 s asked for, so the moment when a loaded effect would have been removed is
  // passed too.
  engine_.advance(3.0);
  EXPECT_EQ(scene().roots().size(), 2u);  // the level and the manager
  EXPECT_EQ(level.childCount(), 0u);
  EXPECT_EQ(logLines(), 0u);
}

TEST_F(ParticleManagerTest, AtTimeScaleZeroTheLifetimeStandsStill) {
  manager().StartParticle("Probe", Vec3(0.f), 2.f);
  ASSERT_NE(waitForEffect(), nullptr);
  engine_.advance(1.0);
  time().timeScale = 0;
  engine_.advance(10.0);
  EXPECT_EQ(liveMarks().size(), 1u);
  time().timeScale = 1;
  // About 1.0 + 0.9 = 1.9 s of the 2 s have now run, so the effect must still be there; the next
  // 0.2 s take it to 2.1 s. The 10 s at scale zero count for nothing.
  engine_.advance(0.9);
  EXPECT_EQ(liveMarks().size(), 1u);
  engine_.advance(0.2);
  EXPECT_TRUE(liveMarks().empty());
}

TEST_F(ParticleManagerTest, StartedAtTimeScaleZeroItAppearsOnlyOnceTimeRunsAgain) {
  time().timeScale = 0;
  manager().StartParticle("Probe", Vec3(0.f), 0.5f);
  engine_.advance(5.0);
  EXPECT_TRUE(liveMarks().empty());  // its fixed-step waits stand still too
  time().timeScale = 1;
  ASSERT_NE(waitForEffect(), nullptr);
  // The 0.5 s are counted from the effect's appearance, so the standstill before it used up none
  // of them.
  EXPECT_LT(secondsUntilGone(2.0), 0.6);
}

TEST_F(ParticleManagerTest, EffectsRunIndependently) {
  const float times[] = {0.5f, 1.5f, 1.f, 0.f};
  // Each effect's x is its own lifetime, which lets the last check tell by position which one
  // survived. The times are not in ascending order, so effects end in a different order from their
  // start.
  for (float t : times) manager().StartParticle("Probe", Vec3(t, 0, 0), t);
  engine_.advance(0.2);
  ASSERT_EQ(liveMarks().size(), 4u);
  struct Check {
    double at;
    size_t alive;
  } checks[] = {{0.6, 3}, {1.1, 2}, {1.6, 1}, {10.0, 1}};
  // The check times count from the start calls, so each step advances only the difference: 0.4,
  // 0.5, 0.5 and 8.4 s. Each of the first three falls 0.1 s after a lifetime ends, and that margin
  // has to cover the load as well.
  double elapsed = 0.2;
  for (const Check& c : checks) {
    engine_.advance(c.at - elapsed);
    elapsed = c.at;
    EXPECT_EQ(liveMarks().size(), c.alive) << c.at;
  }
  ASSERT_EQ(liveMarks().size(), 1u);
  EXPECT_TRUE(near(liveMarks().front()->transform().position(), Vec3(0.f)));  // the time-0 one
}

TEST_F(ParticleManagerTest, AParentDestroyedBeforeTheLoadEndsGetsNoEffect) {
  SceneObject& level = scene().create("Level");
  manager().StartParticle("Probe", Vec3(1, 1, 1), 2.f, &level);
  manager().StartParticle("Probe", 2.f, &level);
  // One frame passes between the requests and the destruction, so the parent is valid when asked
  // for and gone before the effects are made.
  frame();
  scene().destroy(level);
  engine_.advance(3.0);
  EXPECT_TRUE(liveMarks().empty());
  EXPECT_EQ(scene().roots().size(), 1u);  // only the manager: nothing went to the root instead
}

TEST_F(ParticleManagerTest, AnEffectRemovedEarlyIsLeftAlone) {
  manager().StartParticle("Probe", Vec3(0.f), 1.f);
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  scene().destroy(*effect);
  // Passes the 1 s at which the effect was due to go, though it no longer exists; the log must
  // stay empty.
  engine_.advance(2.0);
  EXPECT_EQ(logLines(), 0u);
}

TEST_F(ParticleManagerTest, ThePlacementIsInPlaceBeforeTheEffectsFirstParticle) {
  // An emitter that births one still particle on its first step shows where it was placed.
  assets().registerTemplate(Const::PARTICLE_PATH + "Dot", [](SceneObject& root) {
    root.add<EffectMark>();
    auto& e = root.add<engine::ParticleEmitter>();
    // The 10 s life keeps the single particle alive until the check, and zero birth speed keeps it
    // at its birthplace. Had the effect been placed after the birth, the particle would not be at
    // (7, 8, 9).
    e.settings = burst(1, 10.f);
    e.settings.birthSpeed = 0.f;
  });
  manager().StartParticle("Dot", Vec3(7, 8, 9), 0.f);
  SceneObject* effect = waitForEffect();
  ASSERT_NE(effect, nullptr);
  frame();
  auto* emitter = effect->get<engine::ParticleEmitter>();
  ASSERT_EQ(emitter->particles().size(), 1u);
  EXPECT_TRUE(near(emitter->particles()[0].position, Vec3(7, 8, 9)));
}

class LoadParticleTest : public ParticleManagerTest {
 protected:
  // The call count separates a callback that came with an empty object from one that never came.
  struct Seen {
    int calls = 0;
    engine::Ref<SceneObject> object;
    uint64_t fixedStep = 0;
  };
  // The callback writes into the fixture through `this`, so the routine holding it must not
  // outlive the test.
  PreLoader::Callback record() {
    return [this](SceneObject* obj) {
      ++seen.calls;
      seen.object = obj;
      seen.fixedStep = time().fixedStepCount;
    };
  }
  Seen seen;
};

TEST_F(LoadParticleTest, MakesAnInstanceUnderTheParentWithTheTemplatePoseAsLocal) {
  SceneObject& parent = scene().create("Parent");
  parent.transform().setPosition({0, 10, 0});
  const uint64_t before = time().fixedStepCount;
  runToEnd(start(ParticleManager::LoadParticle(Const::PARTICLE_PATH + "Probe", record(), &parent)));
  ASSERT_EQ(seen.calls, 1);
  ASSERT_TRUE(seen.object);
  EXPECT_EQ(seen.object->parent(), &parent);
  EXPECT_TRUE(near(seen.object->transform().localPosition(), kTemplatePosition));
  // The callback comes at least one fixed step after the start, even though the template is
  // already registered.
  EXPECT_GT(seen.fixedStep, before);
}

TEST_F(LoadParticleTest, GivesEmptyWithoutAWarning) {
  struct Case {
    const char* name;
    std::string path;
    bool destroyParent;
  } cases[] = {
      {"no template", Const::PARTICLE_PATH + "Nothing", false},
      {"parent destroyed meanwhile", Const::PARTICLE_PATH + "Probe", true},
      {"not a template", "Stage", false},
  };
  for (const Case& c : cases) {
    // Clears the previous case's record, so the count of one below belongs to this case alone.
    seen = {};
    SceneObject& parent = scene().create("Parent");
    auto handle = start(ParticleManager::LoadParticle(c.path, record(), &parent));
    // The routine has been started but not run to its end, so the parent vanishes while the load
    // is under way.
    if (c.destroyParent) scene().destroy(parent);
    runToEnd(handle);
    // Failure is still reported: the callback runs exactly once, with an empty object, so a caller
    // waiting for it gets an answer.
    EXPECT_EQ(seen.calls, 1) << c.name;
    EXPECT_FALSE(seen.object) << c.name;
    EXPECT_TRUE(liveMarks().empty()) << c.name;
    EXPECT_EQ(logLines(), 0u) << c.name;
  }
}

}  // namespace

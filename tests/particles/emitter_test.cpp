/*
 * Checks the particle simulation from emission to the quads it hands to the renderer. Most tests
 * make an emitter from a ParticleSettings, advance the engine and then read the particles, the
 * play time or the draw list. The simulation runs in fixed steps from a seed, so two runs can be
 * compared value by value, and expected counts follow from rate, bursts and duration. An emitter
 * starts playing when its object is enabled, so settings must be in place before that.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/frame_draw_list.h"
#include "engine/render/scene_drawer.h"
#include "tests/particles/fixture.h"

namespace {

using engine::Colour;
using engine::ParticleSettings;
using engine::Vec3;

// A lively emitter that uses every random start value.
ParticleSettings fountain() {
  // At most 45 x 1.2 = 54 particles from the rate are alive at once, plus a few bursts of 10 and
  // 5, so the pool of 200 is never full and the cap does not affect the comparisons.
  ParticleSettings s;
  s.duration = 0.7f;
  s.looping = true;
  s.rate = 45.f;
  s.bursts = {{0.f, 10}, {0.35f, 5}};
  s.maxParticles = 200;
  s.lifetime = {0.4f, 1.2f};
  s.birthSpeed = {1.f, 3.f};
  s.birthSize = {0.05f, 0.2f};
  s.birthAngle = {0.f, 360.f};
  s.angularVelocity = {-90.f, 90.f};
  s.birthColours = {Colour(1, 0, 0, 1), Colour(0, 1, 0, 1), Colour(0, 0, 1, 1)};
  s.spreadAngle = 40.f;
  s.spawnRadius = 0.2f;
  s.gravity = {0, -9.81f, 0};
  s.drag = 0.5f;
  return s;
}

// Copies the particles, since the emitter updates them in place and a view would change with the
// next step.
std::vector<engine::Particle> snapshot(const engine::ParticleEmitter& e) {
  return {e.particles().begin(), e.particles().end()};
}

// Compares exactly and in order, without a tolerance: equal seeds and equal steps must repeat the
// same arithmetic, and any difference means that the runs parted.
bool same(const std::vector<engine::Particle>& a, const std::vector<engine::Particle>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].velocity != b[i].velocity || a[i].colour != b[i].colour ||
        a[i].size != b[i].size || a[i].rotation != b[i].rotation || a[i].age != b[i].age)
      return false;
  return true;
}

using EmitterTest = ParticleTest;

TEST_F(EmitterTest, SameEngineSeedGivesTheSameParticles) {
  auto& mine = makeEmitter(fountain());
  engine_.advance(1.5);
  const auto first = snapshot(mine);
  ASSERT_GT(first.size(), 20u);

  engine::Engine other;  // same default seed, made and run the same way
  engine::SceneObject& holder = other.scene().create("Emitter");
  // Inactive while it is being set up: enabling starts the emitter, and with the object active it
  // would begin with default settings and draw other start values.
  holder.setActive(false);
  auto& theirs = holder.add<engine::ParticleEmitter>();
  theirs.settings = fountain();
  holder.setActive(true);
  other.advance(1.5);
  EXPECT_TRUE(same(first, snapshot(theirs)));
}

TEST_F(EmitterTest, FrameRateDoesNotChangeTheSimulation) {
  // Fixed steps: the same seed at 30 and at 144 frames per second ends in the same state.
  std::vector<std::vector<engine::Particle>> results;
  // Frames of 1/30, 1/144 and 1/60 s do not line up with each other, so time left over in a frame
  // has to be carried to the next for the step counts to agree.
  for (double fps : {30.0, 144.0, 60.0}) {
    engine::Engine run;
    engine::SceneObject& holder = run.scene().create("Emitter");
    holder.setActive(false);
    auto& e = holder.add<engine::ParticleEmitter>();
    e.settings = fountain();
    e.randomSeed = 77;
    holder.setActive(true);
    run.advance(2.0, fps);
    // Play time moves in whole steps and may lag the clock by up to one of them.
    EXPECT_NEAR(e.playTime(), 2.0, 1.0 / 60 + 1e-6) << fps;
    results.push_back(snapshot(e));
  }
  // Two empty snapshots would also be equal, so the run must have produced particles.
  ASSERT_GT(results[0].size(), 20u);
  EXPECT_TRUE(same(results[0], results[1]));
  EXPECT_TRUE(same(results[0], results[2]));
}

TEST_F(EmitterTest, OtherUsersOfTheEngineRandomDoNotShiftARunningEmitter) {
  auto& quiet = makeEmitter(fountain(), {}, 0);
  engine::Engine twin;
  engine::SceneObject& holder = twin.scene().create("Emitter");
  holder.setActive(false);
  auto& busy = holder.add<engine::ParticleEmitter>();
  busy.settings = fountain();
  holder.setActive(true);
  for (int i = 0; i < 90; ++i) {
    // If a running emitter took its values from this shared generator, each extra draw would shift
    // its sequence and the two snapshots would part.
    twin.service<engine::Random>().value();  // someone else drawing numbers mid-play
    frame();
    twin.step(1.0 / 60);
  }
  EXPECT_TRUE(same(snapshot(quiet), snapshot(busy)));
}

TEST_F(EmitterTest, DifferentSeedsGiveDifferentParticles) {
  auto& a = makeEmitter(fountain(), {}, 1);
  auto& b = makeEmitter(fountain(), {}, 2);
  engine_.advance(0.5);
  EXPECT_FALSE(same(snapshot(a), snapshot(b)));
}

TEST_F(EmitterTest, StartValuesStayWithinTheirRanges) {
  ParticleSettings s = fountain();
  // Without gravity and drag a particle keeps its birth velocity, so its start speed, its
  // direction and its birthplace can be worked out from its later state.
  s.gravity = Vec3(0.f);
  s.drag = 0.f;
  const Vec3 origin{2, 1, -3};
  auto& e = makeEmitter(s, origin);
  engine_.advance(1.0);
  const float cosSpread = std::cos(glm::radians(s.spreadAngle));
  ASSERT_FALSE(e.particles().empty());
  for (const engine::Particle& p : e.particles()) {
    const float speed = glm::length(p.velocity);
    EXPECT_GE(speed, 1.f - 1e-4f);
    EXPECT_LE(speed, 3.f + 1e-4f);
    // The y share of the velocity is the cosine of its angle to +y. For a spread of 40 degrees it
    // must be at least about 0.766. The division is sound because the speed is at least 1.
    EXPECT_GE(p.velocity.y / speed, cosSpread - 1e-4f);  // within the cone about +y
    // Born within the spawn sphere, then carried by its own velocity only.
    EXPECT_LE(glm::length(p.position - p.velocity * p.age - origin), s.spawnRadius + 1e-3f);
    EXPECT_GE(p.size, 0.05f);
    EXPECT_LE(p.size, 0.2f);
    EXPECT_LT(p.age, p.lifetime);
    EXPECT_LE(p.lifetime, 1.2f);
    EXPECT_TRUE(std::find(s.birthColours.begin(), s.birthColours.end(), p.colour) != s.birthColours.end());
  }
}

TEST_F(EmitterTest, DirectionFollowsTheEmitterRotation) {
  ParticleSettings s = burst(20);
  s.birthSpeed = 2.f;
  s.direction = {0, 1, 0};
  engine::ParticleEmitter& e = makeEmitter(s);
  // Switching off clears what has been emitted and switching on plays from the start, so the burst
  // fires with the new rotation.
  e.object().setActive(false);
  e.transform().setWorldAngles({0, 0, 90});
  e.object().setActive(true);
  frame();
  const Vec3 expected = e.transform().up() * 2.f;
  // A quarter turn about z lays the up axis along x; the absolute value accepts either sign.
  // Without this check an unrotated emitter could pass the comparison below.
  ASSERT_NEAR(std::abs(expected.x), 2.f, 1e-4f);  // the emitter's up lies along the world's x
  ASSERT_EQ(e.particles().size(), 20u);
  for (const engine::Particle& p : e.particles()) EXPECT_NEAR(glm::length(p.velocity - expected), 0.f, 1e-4f);
}

struct EmissionCase {
  const char* name;
  ParticleSettings settings;
  double seconds;
  size_t alive;  // particles alive at the end
  // Tells whether the cycle is still running, not whether particles come out: a looping emitter
  // with a negative rate stays true with none alive.
  bool emitting;
};

ParticleSettings rateOnly(float rate, float duration, bool looping, int max = 500) {
  ParticleSettings s;
  s.rate = rate;
  s.duration = duration;
  s.looping = looping;
  s.maxParticles = max;
  // Longer than any test that uses these settings runs, so no particle dies and the number alive
  // equals the number emitted.
  s.lifetime = 100.f;
  return s;
}

ParticleSettings burstsLooping() {
  ParticleSettings s;
  s.duration = 0.5f;
  s.looping = true;
  s.bursts = {{0.f, 3}, {0.25f, 2}, {0.5f, 100}};  // the one at the cycle's end never fires
  s.maxParticles = 500;
  s.lifetime = 100.f;
  return s;
}

TEST_F(EmitterTest, EmitsByRateAndBurstsPerCycle) {
  // The times avoid the moments of emission. At 2.55 s a rate of 10 has given 25.5, so 25 whole
  // particles. At 1.2 s the looping bursts have fired at 0, 0.5 and 1.0 with 3 each and at 0.25
  // and 0.75 with 2 each, 13 together; the next is due at 1.25.
  const EmissionCase cases[] = {
      {"rate over one cycle", rateOnly(10.f, 1.f, false), 3.0, 10, false},
      {"rate looping", rateOnly(10.f, 1.f, true), 2.55, 25, true},
      {"pool caps the rate", rateOnly(100.f, 1.f, false, 30), 2.0, 30, false},
      {"bursts once per cycle", burstsLooping(), 1.2, 3 * 3 + 2 * 2, true},  // cycles start at 0, 0.5, 1.0
      {"burst only, short cycle", burst(7, 100.f), 2.0, 7, false},
      {"burst with a zero duration still fires", [] { auto s = burst(4, 100.f); s.duration = 0.f; return s; }(), 1.0, 4, false},
      {"lifetimes end", burst(9, 0.5f), 0.6, 0, false},
      {"negative counts and rates emit nothing", [] { auto s = rateOnly(-5.f, 1.f, true); s.bursts = {{0.f, -3}}; return s; }(), 1.0, 0, true},
  };
  for (const EmissionCase& c : cases) {
    auto& e = makeEmitter(c.settings);
    engine_.advance(c.seconds);
    EXPECT_EQ(e.particles().size(), c.alive) << c.name;
    EXPECT_EQ(e.isEmitting(), c.emitting) << c.name;
    // Removed before the next case, so that each runs with a single emitter in the scene.
    scene().destroy(e.object());
    frame();
  }
}

TEST_F(EmitterTest, AFinishedEmitterIsNoLongerAlive) {
  ParticleSettings s = burst(5, 0.3f);
  s.duration = 0.1f;
  auto& e = makeEmitter(s);
  EXPECT_TRUE(e.isAlive());
  // At 0.2 s the 0.1 s cycle is over but the particles live for 0.3 s, so the emitter is alive
  // without emitting. At 0.5 s the particles are gone too, and play() then fires the burst afresh.
  engine_.advance(0.2);
  EXPECT_FALSE(e.isEmitting());
  EXPECT_TRUE(e.isAlive());
  engine_.advance(0.3);
  EXPECT_FALSE(e.isAlive());
  e.play();
  frame();
  EXPECT_EQ(e.particles().size(), 5u);
}

TEST_F(EmitterTest, StopLetsParticlesFinishAndDisablingClearsThem) {
  auto& e = makeEmitter(rateOnly(30.f, 1.f, true));
  engine_.advance(0.5);
  const size_t before = e.particles().size();
  ASSERT_GT(before, 10u);
  e.stop();
  engine_.advance(0.5);
  // An unchanged count shows both halves of the rule: stop() ends the births, and the long-lived
  // particles already out are kept.
  EXPECT_EQ(e.particles().size(), before);
  // Unlike stop(), disabling takes effect within the call: the particles and the place in the
  // system are gone without a frame in between.
  e.object().setActive(false);
  EXPECT_TRUE(e.particles().empty());
  EXPECT_EQ(particleSystem().emitterCount(), 0u);
  e.object().setActive(true);  // plays again on enable
  EXPECT_EQ(particleSystem().emitterCount(), 1u);
  EXPECT_TRUE(e.isEmitting());
}

TEST_F(EmitterTest, WithoutPlayOnEnableItWaitsForPlay) {
  ParticleSettings s = burst(3);
  // Enabling the object now leaves the emitter idle, and it does not count as alive before play().
  s.autoplay = false;
  auto& e = makeEmitter(s);
  engine_.advance(0.5);
  EXPECT_FALSE(e.isAlive());
  e.play();
  frame();
  EXPECT_EQ(e.particles().size(), 3u);
}

TEST_F(EmitterTest, GameTimeFreezesAtTimeScaleZeroAndRealTimeDoesNot) {
  ParticleSettings game = rateOnly(20.f, 10.f, false);
  ParticleSettings real = game;
  real.unscaledTime = true;
  auto& g = makeEmitter(game);
  auto& r = makeEmitter(real);
  engine_.advance(0.5);
  const size_t gBefore = g.particles().size();
  const size_t rBefore = r.particles().size();
  const double gTime = g.playTime();
  time().timeScale = 0;
  engine_.advance(2.0);
  EXPECT_EQ(g.particles().size(), gBefore);
  // Exact equality is meant: at time scale 0 not a single step may run.
  EXPECT_EQ(g.playTime(), gTime);
  // 20 per second over 2 s is 40; the bound of 39 leaves room for one particle on the edge of a
  // step.
  EXPECT_GE(r.particles().size(), rBefore + 39);
  time().timeScale = 1;
  engine_.advance(0.5);
  EXPECT_GT(g.particles().size(), gBefore);
}

TEST_F(EmitterTest, HalfTimeScaleHalvesTheSimulatedTime) {
  auto& e = makeEmitter(rateOnly(10.f, 100.f, false));
  time().timeScale = 0.5;
  // Two seconds at half speed are one second of play, which at a rate of 10 gives the 10 particles
  // below.
  engine_.advance(2.0);
  EXPECT_NEAR(e.playTime(), 1.0, 1.0 / 60 + 1e-6);
  EXPECT_EQ(e.particles().size(), 10u);
}

TEST_F(EmitterTest, GravityAndDragMoveParticles) {
  ParticleSettings s = burst(1, 10.f);
  s.birthSpeed = 0.f;
  s.gravity = {0, -10, 0};
  auto& falling = makeEmitter(s);
  s.drag = 2.f;
  auto& slowed = makeEmitter(s);
  engine_.advance(1.0);
  ASSERT_EQ(falling.particles().size(), 1u);
  // Stepped integration of free fall: near -g t² / 2 after one second.
  EXPECT_NEAR(falling.particles()[0].position.y, -5.f, 0.15f);
  // The tolerance covers the error of stepping and a possible lag of one step, in which the speed
  // changes by about 10 / 60 = 0.17.
  EXPECT_NEAR(falling.particles()[0].velocity.y, -10.f, 0.2f);
  // With drag the speed heads for g / drag and stays below it.
  EXPECT_GT(slowed.particles()[0].velocity.y, -5.f);
  // The limit speed is 10 / 2 = 5. After one second the exact solution is 5 x (1 - e^-2), about
  // 4.3, which lies between the two bounds.
  EXPECT_LT(slowed.particles()[0].velocity.y, -3.5f);
}

TEST_F(EmitterTest, ParticlesStayWhereTheyWereBornWhenTheEmitterMoves) {
  ParticleSettings s = burst(1, 10.f);
  s.birthSpeed = 0.f;
  auto& e = makeEmitter(s, {1, 2, 3});
  frame();
  // Moved after the burst. The particle has no speed, so any change of its position could come
  // only from following the emitter, and the comparison can be exact.
  e.transform().setPosition({50, 0, 0});
  engine_.advance(0.5);
  ASSERT_EQ(e.particles().size(), 1u);
  EXPECT_EQ(e.particles()[0].position, Vec3(1, 2, 3));
}

TEST_F(EmitterTest, QuadsCarrySizeAndColourOverLife) {
  ParticleSettings s = burst(1, 1.f);
  s.birthSpeed = 0.f;
  s.birthSize = 0.2f;
  s.birthColours = {Colour(1, 0.5f, 0, 1)};
  s.sizeOverLife = {{0.f, 1.f}, {1.f, 0.f}};
  s.colourOverLife = {{0.f, Colour(1)}, {1.f, Colour(1, 1, 1, 0)}};
  s.sprite = "star";
  auto& e = makeEmitter(s, {0, 1, 0});
  auto& list = engine_.service<engine::FrameDrawList>().list;
  engine_.advance(0.5);
  // No scene drawer is requested here to empty the list between frames, so the quads of the
  // earlier frames are dropped by hand and those of one frame remain.
  list.particles.clear();
  frame();  // the particle is now a little over half way through its life
  ASSERT_EQ(list.particles.size(), 1u);
  const engine::ParticleQuad& q = list.particles[0];
  // The particle lives for 1 s, so its age is also its share of life. At 0.5 the size would be 0.2
  // x 0.5 = 0.1 and the alpha 0.5.
  const float t = e.particles()[0].age;
  EXPECT_NEAR(q.size, 0.2f * (1.f - t), 1e-5f);
  EXPECT_NEAR(q.colour.w, 1.f - t, 1e-5f);
  EXPECT_EQ(q.colour.x, 1.f);
  // The colour over life multiplies the birth colour: white leaves the 0.5 as it is, and just the
  // alpha fades.
  EXPECT_EQ(q.colour.y, 0.5f);
  EXPECT_EQ(q.position, Vec3(0, 1, 0));
  EXPECT_EQ(q.sprite, "star");
}

TEST_F(EmitterTest, QuadsLandInTheFrameAfterTheSceneDrawerHasClearedIt) {
  // Asking for the service brings the drawer into the frame. It has to clear the list before the
  // emitters add their quads; the other way round the list would be empty, and with no clearing it
  // would grow by 6 each frame.
  engine_.service<engine::SceneDrawer>();
  auto& e = makeEmitter(burst(6, 10.f));
  auto& list = engine_.service<engine::FrameDrawList>().list;
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_EQ(list.particles.size(), e.particles().size());  // each frame's own, not piled up
  }
  EXPECT_EQ(list.particles.size(), 6u);
}

TEST_F(EmitterTest, WithoutADrawListItOnlySimulates) {
  // find() looks without creating, unlike service(). If the fixture already made a list, its
  // absence cannot be checked, so the last expectation applies just when there was none.
  const bool hadList = engine_.find<engine::FrameDrawList>() != nullptr;
  auto& e = makeEmitter(fountain());
  engine_.advance(0.5);
  EXPECT_FALSE(e.particles().empty());
  if (!hadList) {
    EXPECT_EQ(engine_.find<engine::FrameDrawList>(), nullptr);
  }
}

TEST_F(EmitterTest, SteadyStateKeepsThePool) {
  auto& e = makeEmitter(fountain());
  engine_.advance(1.0);
  // The address of the storage shows a reallocation that the capacity alone could miss. Births and
  // deaths go on for five more seconds, and both must stay the same.
  const auto* pool = e.particles().data();
  const size_t capacity = e.capacity();
  // The pool takes its size from maxParticles, not from the number alive.
  EXPECT_EQ(capacity, 200u);
  engine_.advance(5.0);
  EXPECT_EQ(e.particles().data(), pool);
  EXPECT_EQ(e.capacity(), capacity);
  e.play();  // a replay of the same settings keeps it too
  EXPECT_EQ(e.particles().data(), pool);
}

TEST_F(EmitterTest, ACopyTakesTheSettingsButNotTheParticles) {
  auto& e = makeEmitter(fountain(), {}, 9);
  engine_.advance(0.5);
  auto copy = e.object().clone();
  auto* copied = copy->get<engine::ParticleEmitter>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->settings.rate, 45.f);
  // The seed is copied like a setting, while the particles and the running state stay with the
  // source. The copy is not alive until it is played.
  EXPECT_EQ(copied->randomSeed, 9u);
  EXPECT_TRUE(copied->particles().empty());
  EXPECT_FALSE(copied->isAlive());
}

TEST_F(EmitterTest, DestroyedEmittersLeaveTheSystem) {
  auto& a = makeEmitter(fountain());
  makeEmitter(fountain());
  frame();
  EXPECT_EQ(particleSystem().emitterCount(), 2u);
  scene().destroy(a.object());
  // The destroyed object leaves the system by the end of this frame; the other emitter goes on
  // with its particles.
  frame();
  EXPECT_EQ(particleSystem().emitterCount(), 1u);
  EXPECT_GT(particleSystem().particleCount(), 0u);
}

TEST_F(EmitterTest, ALongStallIsNotMadeUpInOneFrame) {
  auto& e = makeEmitter(rateOnly(60.f, 100.f, false), {}, 3);
  // Switched to real time so that the whole five-second frame reaches the emitter as elapsed time.
  e.settings.unscaledTime = true;
  frame(5.0);  // a five-second hitch of real time
  // One frame runs at most kMaxParticleStepsPerFrame steps, so play time grows by that many steps
  // and not by 5 s. Without the limit a stall would cause a long frame of catching up, and so the
  // next stall.
  EXPECT_NEAR(e.playTime(), engine::kMaxParticleStepsPerFrame * engine::kParticleStep, 1e-4);
}

TEST(OverLife, SamplesLinearlyAndHoldsTheEnds) {
  // Two keys share 0.6, which makes a jump: exactly at 0.6 the first one counts and gives 3, and
  // after it the curve falls from 5, so 0.8 lies halfway to 0 and gives 2.5. Before 0.2 the value
  // stays 1, after 1 it stays 0.
  const std::vector<engine::CurveKey> keys{{0.2f, 1.f}, {0.6f, 3.f}, {0.6f, 5.f}, {1.f, 0.f}};
  struct Case {
    float t, expected;
  } cases[] = {{0.f, 1.f}, {0.2f, 1.f}, {0.4f, 2.f}, {0.6f, 3.f}, {0.8f, 2.5f}, {1.f, 0.f}, {2.f, 0.f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(engine::sampleOverLife(keys, c.t, 9.f), c.expected) << c.t;
  // Without keys the fallback passed as the last argument comes back.
  EXPECT_EQ(engine::sampleOverLife(std::vector<engine::CurveKey>{}, 0.5f, 9.f), 9.f);
}

}  // namespace

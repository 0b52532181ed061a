// The scene workload (see scene_workload.h) with physics: every grid object also carries a
// kinematic box collider, and four larger trigger zones sweep back and forth through the
// grid. Runs 600 frames at 1/60 s as fast as it can and prints what it cost; peak memory
// comes from outside:
//   /usr/bin/time -v build/release/bench_scene_physics
// Goal: under 150 µs per frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/alloc_count.h"
#include "bench/scene_workload.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_body.h"

namespace {

using engine::Vec3;

long gEnters = 0;
constexpr int kCountedFrames = scene_workload::kScreens * scene_workload::kFramesPerScreen;

class EnterCounter final : public engine::Cloneable<EnterCounter> {
 public:
  void onTriggerEnter(engine::Collider&) override { ++gEnters; }
};

void addBody(engine::SceneObject& o) {
  o.add<engine::PhysicsBody>().setKinematic(true);
  o.add<engine::BoxCollider>().setSize(Vec3(0.5f));
}

void addZones(engine::Engine& engine) {
  using namespace scene_workload;
  auto& scene = engine.scene();
  const engine::TweenOptions backAndForth{.loops = -1, .loop = engine::Loop::BackAndForth};
  for (int i = 0; i < 4; ++i) {
    auto& zone = scene.create("Zone");
    const float y = (kRows - 1) * kSpacing * 0.5f, z = (kLayers - 1) * kSpacing * 0.5f;
    zone.transform().setPosition({-4.f - float(i) * 3, y, z});
    auto& c = zone.add<engine::BoxCollider>();
    c.setSize({2, kRows * kSpacing + 1, kLayers * kSpacing + 1});
    c.setTrigger(true);
    zone.add<EnterCounter>();
    engine.service<engine::Tweens>().move(zone, {kColumns * kSpacing + 4.f + float(i) * 3, y, z},
                                          2.5 + 0.5 * i, backAndForth);
  }
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  using namespace scene_workload;
  engine::Log::setEcho(false);
  alloc_count::countPhysics();
  engine::Engine engine;

  const auto t0 = Clock::now();
  build(engine, addBody);
  addZones(engine);
  const auto t1 = Clock::now();
  const long allocsBefore = alloc_count::allocations();
  for (int i = 0; i < kFrames; ++i) engine.step(kFrameSeconds);
  const auto t2 = Clock::now();
  const long allocs = alloc_count::allocations() - allocsBefore;
  const long wakeUps = gWakeUps, enters = gEnters;

  // Steady state: the same workload carried on, with the heap watched.
  const long before = alloc_count::allocations(), bulletBefore = alloc_count::physicsAllocations();
  for (int i = 0; i < kCountedFrames; ++i) engine.step(kFrameSeconds);
  const long made = alloc_count::allocations() - before, bulletMade = alloc_count::physicsAllocations() - bulletBefore;

  std::printf("objects=%d physics_objects=%zu frames=%d\n", kObjects,
              engine.service<engine::Physics>().objectCount(), kFrames);
  std::printf("build_usec=%.0f\n", microseconds(t1 - t0));
  std::printf("usec_per_frame=%.1f\n", microseconds(t2 - t1) / kFrames);
  std::printf("timer_wakeups=%ld\n", wakeUps);
  std::printf("trigger_enters=%ld\n", enters);
  std::printf("first_run_allocs_per_frame=%.2f\n", double(allocs) / kFrames);  // starts included
  std::printf("allocs_per_frame=%.2f\n", double(made) / kCountedFrames);
  std::printf("bullet_allocs_per_frame=%.2f\n", double(bulletMade) / kCountedFrames);
  return 0;
}

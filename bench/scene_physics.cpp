// The scene workload with physics: 600 objects in a 30 × 5 × 4 grid, each with a child, a
// looping up-and-forward move, a routine that wakes after random waits, and a kinematic
// box collider; four larger trigger zones sweep back and forth through the grid.
// Runs 600 frames at 1/60 s as fast as it can and prints the cost per frame.
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Vec3;

long gWakeUps = 0;
long gEnters = 0;

class Sleeper final : public engine::Cloneable<Sleeper> {
 public:
  void start() override { startRoutine(loop()); }

 private:
  engine::Routine loop() {
    auto& random = engine::Engine::current().service<engine::Random>();
    for (;;) {
      co_await engine::waitSeconds(random.range(0.1f, 0.5f));
      ++gWakeUps;
    }
  }
};

class EnterCounter final : public engine::Cloneable<EnterCounter> {
 public:
  void onTriggerEnter(engine::Collider&) override { ++gEnters; }
};

constexpr int kColumns = 30, kRows = 5, kLayers = 4;
constexpr float kSpacing = 1.5f;
constexpr int kFrames = 600;

void build(engine::Engine& engine) {
  auto& scene = engine.scene();
  auto& tweens = engine.service<engine::Tweens>();
  const engine::TweenOptions loop{.loops = -1, .loopMode = engine::LoopMode::Yoyo};
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      for (int z = 0; z < kLayers; ++z) {
        auto& o = scene.create("Cell");
        const Vec3 at(x * kSpacing, y * kSpacing, z * kSpacing);
        o.transform().setPosition(at);
        scene.create("Child", &o).transform().setLocalPosition({0, 0.5f, 0});
        o.addComponent<engine::Rigidbody>().setKinematic(true);
        o.addComponent<engine::BoxCollider>().setSize(Vec3(0.5f));
        o.addComponent<Sleeper>();
        tweens.move(o, at + Vec3(0, 0.5f, 0.5f), 0.8 + 0.01 * ((x + y + z) % 20), loop);
      }
  for (int i = 0; i < 4; ++i) {
    auto& zone = scene.create("Zone");
    const float z = (kLayers - 1) * kSpacing * 0.5f;
    zone.transform().setPosition({-4.f - i * 3, (kRows - 1) * kSpacing * 0.5f, z});
    auto& c = zone.addComponent<engine::BoxCollider>();
    c.setSize({2, kRows * kSpacing + 1, kLayers * kSpacing + 1});
    c.setTrigger(true);
    zone.addComponent<EnterCounter>();
    tweens.move(zone, {kColumns * kSpacing + 4.f + i * 3, zone.transform().position().y, z}, 2.5 + 0.5 * i, loop);
  }
}

double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main() {
  engine::Log::setEcho(false);
  engine::Engine engine;
  using Clock = std::chrono::steady_clock;

  const auto t0 = Clock::now();
  build(engine);
  const auto t1 = Clock::now();
  engine.frames(kFrames);
  const auto t2 = Clock::now();

  std::printf("objects=%d physics_objects=%zu fixed_steps=%llu\n", kColumns * kRows * kLayers,
              engine.service<engine::Physics>().objectCount(),
              static_cast<unsigned long long>(engine.time().fixedStepCount));
  std::printf("build_usec=%.0f\n", microseconds(t1 - t0));
  std::printf("usec_per_frame=%.1f\n", microseconds(t2 - t1) / kFrames);
  std::printf("wake_ups=%ld\n", gWakeUps);
  std::printf("trigger_enters=%ld\n", gEnters);
  return 0;
}

// The level scene's life, as the game lives it once per order: an instance of the full level
// template is made under the level parent, runs a frame (the physics world takes in its
// colliders and bodies), and is destroyed. Prints the time per instance, what one holds, and
// whether the scene, the blocks held and the heap are back where they were after the rounds.
//   build/release/bench_level_template
#include <malloc.h>

#include <chrono>
#include <cstdio>

#include "bench/alloc_count.h"
#include "core/const.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"
#include "gameplay/item.h"
#include "templates/store/store_templates.h"

namespace {

constexpr int kRounds = 100;
constexpr int kWarmUpRounds = 2;
constexpr double kFrame = 1.0 / 60;

size_t objectsIn(const engine::SceneObject& root) {
  size_t n = 0;
  root.visit(true, [&](const engine::SceneObject&) { return ++n, true; });
  return n;
}

size_t sceneObjects(const engine::Scene& scene) {
  size_t n = 0;
  for (const auto& root : scene.roots()) n += objectsIn(*root);
  return n;
}

size_t heapInUse() { return mallinfo2().uordblks; }

double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  engine::Log::setEcho(false);
  engine::Engine engine;
  auto& assets = engine.service<engine::Assets>();
  engine::Scene& scene = engine.scene();
  engine::SceneObject& parent = scene.create("Level");

  const auto t0 = Clock::now();
  registerStoreTemplates(assets);
  const auto level = assets.load<engine::Template>(Const::STAGE_PATH + "1");
  const auto t1 = Clock::now();
  if (!level || !level->root) {
    std::fprintf(stderr, "no level template: is the content beside the program?\n");
    return 1;
  }
  const size_t objects = objectsIn(*level->root);
  const size_t items = level->root->findAllInChildren<Item>(true).size();
  const size_t colliders = level->root->findAllInChildren<engine::Collider>(true).size();

  // The physics world lets go of destroyed colliders at its next fixed step (50 a second), which
  // a frame of 1/60 s does not always hold.
  auto& physics = engine.service<engine::Physics>();
  const auto settle = [&] {
    for (int i = 0; i < 3 && physics.objectCount() > 0; ++i) engine.step(kFrame);
  };
  // Rounds first, so that every pool and list has grown to the size it keeps: from the second
  // round on, the physics world meets the new instance's parts while it still holds the old
  // one's (they leave at its next step), so its lists peak then.
  const auto round = [&] {
    engine::SceneObject& made = scene.createInstance(*level->root, &parent);
    engine.step(kFrame);
    scene.destroy(made);
    engine.step(kFrame);
  };
  for (int i = 0; i < kWarmUpRounds; ++i) round();
  settle();
  const size_t logBefore = engine::Log::entries().size();
  const size_t objectsBefore = sceneObjects(scene), heapBefore = heapInUse();
  const size_t physicsBefore = physics.objectCount();
  const long newsBefore = alloc_count::allocations(), liveBefore = alloc_count::live();
  const auto t2 = Clock::now();
  for (int i = 0; i < kRounds; ++i) round();
  const auto t3 = Clock::now();
  settle();
  const long news = alloc_count::allocations() - newsBefore, liveAfter = alloc_count::live();
  const size_t objectsAfter = sceneObjects(scene), heapAfter = heapInUse();  // before printing makes stdout's buffer

  std::printf("objects_per_instance=%zu items=%zu colliders=%zu\n", objects, items, colliders);
  std::printf("template_build_usec=%.0f\n", microseconds(t1 - t0));
  std::printf("usec_per_instance=%.0f (create, one frame, destroy, one frame)\n", microseconds(t3 - t2) / kRounds);
  std::printf("allocs_per_instance=%.0f\n", double(news) / kRounds);
  std::printf("scene_objects_before=%zu after=%zu\n", objectsBefore, objectsAfter);
  std::printf("physics_objects_before=%zu after=%zu\n", physicsBefore, physics.objectCount());
  std::printf("log_lines_made=%zu\n", engine::Log::entries().size() - logBefore);
  std::printf("live_blocks_before=%ld after=%ld\n", liveBefore, liveAfter);
  // The allocator's figure also counts the freed blocks it keeps cached per size for reuse, a
  // few kilobytes that come and go without anything held; GLIBC_TUNABLES=glibc.malloc.tcache_count=0
  // turns that cache off and the two figures agree to the byte.
  std::printf("heap_bytes_before=%zu after=%zu\n", heapBefore, heapAfter);
  return 0;
}

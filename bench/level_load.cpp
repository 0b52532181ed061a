// One level reload in the store's main scene, as the game does it before every order: the game
// driver's LoadLevel of the full level template (the old level scene destroyed, the new one made
// and set up for the order, the physics world taking in its parts). The reload spans three
// fixed-step waits; its work is the time of its frames less that of as many idle frames.
// Counters: objects the reload creates, its allocations and log lines, and after every reload
// of the run the scene's objects, the physics world's and the blocks held, against before it. Goal: under 5 ms of work, nothing left behind.
//   build/release/bench_level_load
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/alloc_count.h"
#include "bench/store_bench.h"
#include "engine/physics/physics.h"

namespace {

using Clock = std::chrono::steady_clock;
using store_bench::kFrame;
constexpr int kReloads = 100;

double secondsOf(int frames, engine::Engine& engine) {
  const auto t0 = Clock::now();
  for (int i = 0; i < frames; ++i) engine.step(kFrame);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Runs one reload to its end, and the frame after it in which the physics world takes in what
// the set-up left active; the frames it took and their time.
std::pair<int, double> reload(engine::Engine& engine, GameManager& game) {
  const auto t0 = Clock::now();
  const engine::RoutineHandle load = game.startRoutine(game.LoadLevel(false));
  int frames = 1;
  for (; load.running(); ++frames) engine.step(kFrame);
  engine.step(kFrame);
  return {frames, std::chrono::duration<double>(Clock::now() - t0).count()};
}

void BM_LoadLevel(benchmark::State& state) {
  auto engine = store_bench::bootedStore();
  if (!engine) return state.SkipWithError("the store did not boot: is the content beside the program?");
  GameManager& game = *GameManager::Instance();
  auto& physics = engine->service<engine::Physics>();
  // Two reloads first, so that every pool and list has grown to the size it keeps.
  reload(*engine, game);
  reload(*engine, game);
  secondsOf(3, *engine);
  // Each reload logs the template's path; the log keeps its lines (up to a bound), so they are
  // counted apart from what the reload holds.
  engine::Log::clear();
  const size_t objectsBefore = store_bench::sceneObjects(engine->scene());
  const size_t physicsBefore = physics.objectCount();
  const long liveBefore = alloc_count::live(), newsBefore = alloc_count::allocations();
  int frames = 0;
  for (auto _ : state) {
    const auto [n, seconds] = reload(*engine, game);
    state.SetIterationTime(std::max(0.0, seconds - secondsOf(n, *engine)));
    frames += n;
  }
  const long news = alloc_count::allocations() - newsBefore;
  secondsOf(3, *engine);
  const double logLines = double(engine::Log::entries().size());
  engine::Log::clear();
  const long liveAfter = alloc_count::live();  // before the counters below take their own
  const auto iterations = double(state.iterations());
  state.counters["log_lines"] = logLines / iterations;
  state.counters["objects_made"] = game.environment ? double(store_bench::objectsIn(*game.environment)) : 0.0;
  state.counters["frames"] = double(frames) / iterations;
  state.counters["allocs"] = double(news) / iterations;  // idle frames included: they make none
  state.counters["scene_objects_growth"] = double(store_bench::sceneObjects(engine->scene())) - double(objectsBefore);
  state.counters["physics_objects_growth"] = double(physics.objectCount()) - double(physicsBefore);
  state.counters["live_blocks_growth"] = double(liveAfter - liveBefore);
}

BENCHMARK(BM_LoadLevel)->UseManualTime()->Iterations(kReloads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

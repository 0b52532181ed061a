// A frame of play on the store's main scene, headless: the full level loaded for the first order
// of day 1, its products picked by presses on the shelves, and in the box view a product held
// under the finger, the pointer moving every frame while physics steps the rest. Counts the
// allocations of steady frames. Goal: under 0.3 ms a frame, none allocated.
//   build/release/bench_play_frame
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/alloc_count.h"
#include "bench/store_bench.h"
#include "engine/input/input.h"

namespace {

using engine::Vec2;
using store_bench::kFrame;
constexpr int kPatience = 600;          // frames any wait of the set-up may take
constexpr float kCircleRadius = 60.f;   // pixels the finger circles by around its grip
constexpr double kCircleFrames = 90.0;  // frames a circle takes
constexpr int kCountedFrames = 240;

template <class Done>
bool framesUntil(engine::Engine& engine, Done done) {
  for (int i = 0; i < kPatience && !done(); ++i) engine.step(kFrame);
  return done();
}

// Presses products of each line's id on its shelf until the line is picked; then waits for the
// box view. False when a line cannot be picked.
bool pickTheOrder(engine::Engine& engine, GameManager& game) {
  auto& input = engine.service<engine::Input>();
  const auto lines = game.Order().lines();
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!framesUntil(engine, [&] { return cameraOn(game, lines[n].camID); })) return false;
    while (game.PickList(int(n) + 1)->size() < size_t(lines[n].quantity)) {
      Item* item = nearestShelfProduct(game, lines[n].itemID);
      if (!item) return false;
      const Vec2 at(game.cam->worldToScreen(item->transform().position()));
      input.pointerDown(at);
      engine.step(kFrame);
      input.pointerUp(at);
      engine.step(kFrame);
      if (!item->isClicked) return false;
    }
  }
  return framesUntil(engine, [&] { return cameraOn(game, 0); });
}

void BM_PlayFrameDragging(benchmark::State& state) {
  alloc_count::countPhysics();
  auto engine = store_bench::bootedStore();
  if (!engine) return state.SkipWithError("the store did not boot: is the content beside the program?");
  GameManager& game = *GameManager::Instance();
  if (!startOrder(game) || !pickTheOrder(*engine, game)) return state.SkipWithError("the order could not be picked");
  const auto inCart = productsInCart(game);
  if (inCart.empty()) return state.SkipWithError("nothing in the cart");
  Item& held = *inCart.front();
  auto& input = engine->service<engine::Input>();
  const Vec2 grip(game.cam->worldToScreen(held.transform().position()));
  input.pointerDown(grip);
  engine->step(kFrame);
  if (!held.isDrag) return state.SkipWithError("the press did not take the product");

  double frame = 0;
  const auto dragFrame = [&] {
    const double turn = 2 * M_PI * frame++ / kCircleFrames;
    input.pointerMove(grip + kCircleRadius * Vec2(std::cos(turn), std::sin(turn)));
    engine->step(kFrame);
  };
  for (int i = 0; i < int(kCircleFrames); ++i) dragFrame();  // every list at the size it keeps
  for (auto _ : state) dragFrame();
  const long before = alloc_count::allocations(), physicsBefore = alloc_count::physicsAllocations();
  for (int i = 0; i < kCountedFrames; ++i) dragFrame();
  state.counters["allocs_per_frame"] = double(alloc_count::allocations() - before) / kCountedFrames;
  state.counters["physics_allocs_per_frame"] = double(alloc_count::physicsAllocations() - physicsBefore) / kCountedFrames;
  state.counters["still_held"] = held.isDrag ? 1 : 0;
}

BENCHMARK(BM_PlayFrameDragging)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

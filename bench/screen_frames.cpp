// A frame on each screen of the game with the level scene behind it, headless at 1080 x 1920:
// the frame itself and the scene drawer's fill of the draw list, on every stop of the screen
// tour (autoplay/screen_tour.h), in the order a player meets them. Counts the allocations of
// steady frames. Goal: none allocated, and the UI pass not laying out unchanged text again.
//   build/release/bench_screen_frames
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "autoplay/screen_tour.h"
#include "bench/alloc_count.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/scene_drawer.h"
#include "templates/store/main_scene.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kCountedFrames = 120;
const char* const kStops[] = {"menu", "settings", "leave", "shop", "order", "gameplay", "pause", "win", "result"};

// One game walked through its screens by all the benchmarks, in order.
struct Walk {
  Walk() {
    engine::Log::setEcho(false);
    engine::EngineOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    engine = std::make_unique<engine::Engine>(options);
    buildMainScene(*engine);
    tour = std::make_unique<ScreenTour>(*engine);
  }
  // Walks on to the stop `name`; false if the tour has passed it or it never came.
  bool reach(const std::string& name) {
    while (tour->name() != name)
      if (!tour->next()) return false;
    return tour->failure().empty();
  }
  void frame() {
    engine->step(kFrame);
    engine->service<engine::SceneDrawer>().fill(engine->service<engine::FrameDrawList>().list);
  }
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<ScreenTour> tour;
};

Walk& walk() {
  static Walk w;
  return w;
}

void ScreenFrame(benchmark::State& state, const std::string& stop) {
  Walk& w = walk();
  if (!w.reach(stop)) return state.SkipWithError(("the tour never reached " + stop + ": " + w.tour->failure()).c_str());
  for (int i = 0; i < 30; ++i) w.frame();  // every list at the size it keeps
  for (auto _ : state) w.frame();
  const long before = alloc_count::allocations();
  for (int i = 0; i < kCountedFrames; ++i) w.frame();
  state.counters["allocs_per_frame"] = double(alloc_count::allocations() - before) / kCountedFrames;
  state.counters["ui_quads"] = double(w.engine->service<engine::FrameDrawList>().list.ui.size());
}

const bool registered = [] {
  for (const char* stop : kStops)
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + stop).c_str(), ScreenFrame, std::string(stop))
        ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();

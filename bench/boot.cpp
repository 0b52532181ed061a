// The game's boot to an interactive main menu, headless on the virtual clock at 1080 x 1920: the
// main scene built from the templates, every screen made, the sounds, the saved record, the stage
// file, the first level, the menu shown. The boot's own waits (its fixed steps, 1 s and 0.4 s)
// pass on the virtual clock, so the time measured is the work alone. Goal: under 50 ms.
//   build/release/bench_boot
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/engine.h"
#include "engine/log.h"
#include "templates/store/main_scene.h"
#include "testkit/store_session.h"

namespace {

void BM_BootToMenu(benchmark::State& state) {
  engine::Log::setEcho(false);
  double frames = 0;
  for (auto _ : state) {
    engine::EngineOptions options;
    options.screenWidth = 1080;
    options.screenHeight = 1920;
    auto engine = std::make_unique<engine::Engine>(options);
    buildMainScene(*engine);
    if (!bootStore(*engine)) return state.SkipWithError("the boot did not reach the menu");
    frames = double(engine->time().frameNumber);
    state.PauseTiming();
    engine.reset();  // tearing down is not the boot's
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

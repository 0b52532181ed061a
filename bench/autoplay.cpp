// The whole stage file (50 days) played by the game itself, as --autoplay plays it headless on
// the virtual clock, in this process with the preferences in memory: the wall time, and the
// frames, orders, money, skins and videos of the run. Once without mistakes and once with a
// wrong pick one time in five. Goal: under 20 s each.
//   build/release/bench_autoplay
#include <benchmark/benchmark.h>

#include <memory>

#include "autoplay/autoplay_run.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "templates/store/main_scene.h"
#include "testkit/autoplay_session.h"
#include "testkit/recording_analytics.h"
#include "testkit/store_session.h"

namespace {

void BM_AutoplayStageFile(benchmark::State& state) {
  engine::Log::setEcho(false);
  const double mistakes = double(state.range(0)) / 100;
  AutoplayRun::Figures figures;
  size_t broken = 0;
  for (auto _ : state) {
    engine::EngineOptions options;
    options.screenWidth = 540;
    options.screenHeight = 960;
    auto engine = std::make_unique<engine::Engine>(options);
    engine->install<AnalyticsService>(std::make_unique<RecordingAnalytics>());
    buildMainScene(*engine);
    if (!bootStore(*engine)) return state.SkipWithError("the boot did not reach the menu");
    AutoplayRun run({.days = 0, .mistakes = mistakes, .videos = 0.25, .seed = 1});
    if (!playInProcess(*engine, run, 24 * 3600)) return state.SkipWithError("the run did not end");
    if (!run.failure().empty()) return state.SkipWithError(run.failure().c_str());
    figures = run.figures(*engine);
    broken = run.broken().size();
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["days"] = figures.days;
  state.counters["orders"] = figures.orders;
  state.counters["frames"] = double(figures.frames);
  state.counters["money"] = double(figures.money);
  state.counters["skins"] = figures.purchases;
  state.counters["videos"] = figures.videos;
  state.counters["broken"] = double(broken);
}
BENCHMARK(BM_AutoplayStageFile)->ArgName("mistakes%")->Arg(0)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

// What a start costs. The engine alone: an empty scene to its first frame and quit, once, the
// first thing this process does, as in a start (later ones would find everything warm). The game binary, from outside: `--help` to its end, and `--headless` from starting
// the process to the answer after its first frame (the store's main scene built); each with
// the game's peak memory (bench/timed_game.h).
// Goal for both game starts: under 10 ms and 10 MB.
//   build/release/bench_headless_start
#include <benchmark/benchmark.h>

#include "bench/timed_game.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

void BM_EngineToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    engine::Engine engine;
    engine.step(1.0 / 60);
    engine.service<engine::Application>().quit();
  }
}
BENCHMARK(BM_EngineToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GameHelp(benchmark::State& state) { measureGameStart(state, {"--help"}, false); }
BENCHMARK(BM_GameHelp)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_GameHeadlessToFirstFrame(benchmark::State& state) { measureGameStart(state, {"--headless"}, true); }
BENCHMARK(BM_GameHeadlessToFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

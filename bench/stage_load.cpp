// Reading the whole committed stage file as the game does at boot: wrap, parse, trim; and the
// whole boot step, StageManager.PreLoad in a fresh engine, reading the asset from disk.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "data/json_parser.h"
#include "data/stage_data.h"
#include "data/stage_manager.h"
#include "engine/component.h"
#include "engine/content_dir.h"
#include "engine/engine.h"

namespace {

std::string StageText() {
  std::ifstream in(engine::defaultContentDir() / "Stage.json", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_StageLoad(benchmark::State& state) {
  const std::string asset = StageText();
  if (asset.empty()) {
    state.SkipWithError("content/Stage.json is missing or empty");
    return;
  }
  for (auto _ : state) {
    StageData data = JsonParser::FromJson<StageData>(JsonParser::Wrap(asset));
    TrimAtEndMarkers(data);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(asset.size()));
}

struct Host : engine::Cloneable<Host> {};

// Each run in a new engine, so the asset is read from disk every time; making the engine is not timed.
void BM_StageManagerPreLoad(benchmark::State& state) {
  std::size_t days = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      auto engine = std::make_unique<engine::Engine>();
      Host& host = engine->scene().create("host").add<Host>();
      StageManager& stage = *StageManager::Instance();
      state.ResumeTiming();
      const engine::RoutineHandle load = host.startRoutine(stage.PreLoad());
      while (load.running()) engine->step(1.0 / 60);
      state.PauseTiming();
      if (stage.BootFailed()) {
        state.ResumeTiming();
        return state.SkipWithError(stage.BootError()->c_str());
      }
      days = stage.data.orderData.size();
    }
    state.ResumeTiming();
  }
  state.counters["days"] = double(days);
}

// Repetitions give the median over many runs; only the aggregates are reported.
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BM_StageManagerPreLoad)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

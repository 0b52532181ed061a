// Reading the whole committed stage file as the game does at boot: wrap, parse, trim.
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "data/json_parser.h"
#include "data/stage_data.h"

namespace {

std::string StageText() {
  std::ifstream in(std::string(CONTENT_DIR) + "/Stage.json", std::ios::binary);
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
// Repetitions give the median over many runs; only the aggregates are reported.
BENCHMARK(BM_StageLoad)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// One UserData.Save as a saved property change makes it: the record turned into its compact
// text, stored under "_data" and flushed by the crash-safe file store (write, fsync, rename,
// fsync of the folder). Runs in a folder under the temporary directory (TMPDIR to move it), with
// the skin entries beside the record as in a real store. Real time: the cost is the disk.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/prefs/user_data_dir.h"
#include "testkit/temp_folder.h"

namespace {

// An engine whose preference store lives in a file of its own temporary folder.
struct FileBackedGame {
  engine::test::TempFolder folder;
  engine::Engine engine;
  const engine::FilePreferenceStorage* file = nullptr;

  FileBackedGame() {
    auto storage = std::make_unique<engine::FilePreferenceStorage>(folder.path() / engine::kPreferencesFileName);
    file = storage.get();
    engine.install(std::make_unique<engine::PreferenceService>(std::move(storage)));
    for (int i = 0; i < 6; ++i) engine::preferences().writeInt("SaveSkinBought" + std::to_string(i), i == 0);
  }
};

void BM_UserDataSave(benchmark::State& state) {
  FileBackedGame game;
  UserData record;
  const auto syncsBefore = game.file->syncCount();
  int saves = 0;
  for (auto _ : state) {
    record.money = 100 + (++saves % 2) * 150;  // every save differs, so every flush writes
    record.Save();
  }
  state.counters["fsyncs_per_save"] = double(game.file->syncCount() - syncsBefore) / double(saves);
  state.counters["record_bytes"] = double(record.ToJson().size());
}

// The part of a save that is not the disk: the record's text and the store's entry.
void BM_UserDataToJson(benchmark::State& state) {
  UserData record;
  for (auto _ : state) {
    record.money = 100 + (record.money == 100) * 150;
    benchmark::DoNotOptimize(record.ToJson());
  }
}

void BM_UserDataLoad(benchmark::State& state) {
  FileBackedGame game;
  UserData stored;
  stored.money = 250;
  stored.Save();
  for (auto _ : state) benchmark::DoNotOptimize(UserData::Load());
}

// Repetitions give the median over many runs; only the aggregates are reported.
BENCHMARK(BM_UserDataSave)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BM_UserDataToJson)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);
BENCHMARK(BM_UserDataLoad)->Unit(benchmark::kMicrosecond)->Repetitions(25)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

// What a crash-safe preference flush costs next to the bare write, fsync, rename, fsync sequence
// it is built on, for a record the size of the game's saved state. Timed in real time: the cost
// is waiting for the disk. Runs in a folder under the temporary directory (TMPDIR to move it).
//   bench_prefs_flush --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/preferences.h"
#include "engine/prefs/user_data_dir.h"
#include "testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The saved record as the game stores it, with a changing coin count so every flush differs.
std::string record(int money) {
  return R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":0,"skinUsedBox":0,)"
         R"("level":1,"currLevel":1,"money":)" +
         std::to_string(money) +
         R"(,"totalSkin":0,"totalSkinBox":0,"lastOrder":0,"totalItem":0,"itemMatch":0,)"
         R"("totalEarning":0,"tutorCount":0,"pendingReward":0})";
}

// The entries the game keeps: the record and the cart skins bought.
engine::PreferenceEntries savedState(int money) {
  engine::PreferenceEntries entries{{"_data", record(money)}};
  for (int i = 0; i < 6; ++i) entries.emplace("SaveSkinBought" + std::to_string(i), i == 0);
  return entries;
}

void BM_PreferencesFlush(benchmark::State& state) {
  engine::test::TempFolder folder;
  auto storage = std::make_unique<engine::FilePreferenceStorage>(folder.path() / engine::kPreferencesFileName);
  const engine::FilePreferenceStorage& file = *storage;  // owned by prefs, which outlives this view's use
  engine::Preferences prefs(std::move(storage));
  for (const auto& [key, value] : savedState(100)) {
    if (const int* number = std::get_if<int>(&value)) prefs.writeInt(key, *number);
    else prefs.writeString(key, std::get<std::string>(value));
  }
  const std::string records[2] = {record(100), record(250)};

  const auto syncsBefore = file.syncCount();
  int flushes = 0;
  for (auto _ : state) {
    prefs.writeString("_data", records[++flushes % 2]);
    if (!prefs.flush()) return state.SkipWithError("flush failed");
  }
  state.counters["fsyncs_per_flush"] = double(file.syncCount() - syncsBefore) / double(flushes);
  state.counters["file_bytes"] = double(engine::encodePreferences(prefs.entries()).size());
}

void BM_BareWriteSyncRenameSync(benchmark::State& state) {
  engine::test::TempFolder folder;
  const fs::path file = folder.path() / engine::kPreferencesFileName;
  const fs::path temporary = folder.path() / "prefs.json.tmp";
  // The same bytes the store writes, prepared outside the loop: only the disk work is timed.
  const std::string contents[2] = {engine::encodePreferences(savedState(100)),
                                   engine::encodePreferences(savedState(250))};

  int writes = 0;
  for (auto _ : state) {
    const std::string& bytes = contents[++writes % 2];
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size()) &&
                    ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool renamed = ok && ::rename(temporary.c_str(), file.c_str()) == 0 && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!renamed) return state.SkipWithError("bare sequence failed");
  }
  state.counters["fsyncs_per_flush"] = 2;
  state.counters["file_bytes"] = double(contents[0].size());
}

BENCHMARK(BM_PreferencesFlush)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareWriteSyncRenameSync)->UseRealTime()->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();

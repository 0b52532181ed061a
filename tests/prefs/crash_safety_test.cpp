// A process killed at any moment of a write must leave the old contents or the new ones.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/user_data_dir.h"
#include "testkit/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;

// About the size of the saved record: the record as a string plus the skin entries.
std::string storedRecord(int money) {
  PreferenceEntries entries{
      {"_data", R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":0,)"
                R"("skinUsedBox":0,"level":1,"currLevel":1,"money":)" +
                    std::to_string(money) +
                    R"(,"totalSkin":0,"totalSkinBox":0,"lastOrder":0,"totalItem":0,)"
                    R"("itemMatch":0,"totalEarning":0,"tutorCount":0,"pendingReward":0})"},
      {"Stage", 1},
  };
  for (int i = 0; i < 6; ++i) entries.emplace("SaveSkinBought" + std::to_string(i), i == 0);
  return encodePreferences(entries);
}

// Runs in the child: writes the two contents in turn until killed, telling the parent once the
// first write is done so every kill lands inside the loop.
[[noreturn]] void writeForever(const fs::path& file, const std::string (&contents)[2], int readyFd) {
  alarm(10);  // never outlive a parent that failed to kill us
  FilePreferenceStorage writer(file);
  for (unsigned i = 1;; ++i) {
    writer.write(contents[i % 2]);
    if (i == 1 && ::write(readyFd, "r", 1) != 1) _exit(3);
  }
}

TEST(FilePreferenceStorageCrash, KillAtAnyMomentLeavesOldOrNewContents) {
  test::TempFolder folder;
  const fs::path file = folder / kPreferencesFileName;
  const std::string contents[2] = {storedRecord(100), storedRecord(123456789)};
  ASSERT_NE(contents[0].size(), contents[1].size());  // a mix could not pass for either

  // Spread the kills over about two write cycles, however fast this disk is.
  FilePreferenceStorage storage(file);
  const auto start = Clock::now();
  ASSERT_TRUE(storage.write(contents[0]));
  const auto cycle = std::clamp<Clock::duration>(Clock::now() - start, std::chrono::microseconds(50),
                                                 std::chrono::milliseconds(10));
  // Every kill must leave whole contents; and some kills must have caught a write half done,
  // or the test proved nothing. Rounds spread the kills wider until some did, within a bound.
  constexpr int kKills = 60, kRounds = 5;
  int seen[2] = {0, 0};
  int interrupted = 0;  // kills that caught a write half done
  int rounds = 0;
  for (; rounds < kRounds && interrupted == 0; ++rounds) {
    const auto spread = cycle * 2 * (rounds + 1);
    for (int kill = 0; kill < kKills; ++kill) {
      SCOPED_TRACE("round " + std::to_string(rounds) + ", kill " + std::to_string(kill));
      ASSERT_TRUE(storage.write(contents[0]));
      int ready[2];
      ASSERT_EQ(::pipe(ready), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(ready[0]);
        writeForever(file, contents, ready[1]);
      }
      ::close(ready[1]);
      char signal = 0;
      const bool started = ::read(ready[0], &signal, 1) == 1;
      ::close(ready[0]);
      std::this_thread::sleep_for(spread * kill / kKills);
      ::kill(child, SIGKILL);
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      ASSERT_TRUE(started);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

      interrupted += test::snapshot(folder.path()).size() > 1;
      const auto bytes = FilePreferenceStorage(file).read().bytes;
      ASSERT_TRUE(bytes == contents[0] || bytes == contents[1]) << bytes.value_or("<missing>");
      ++seen[bytes == contents[1]];
    }
  }
  EXPECT_GT(interrupted, 0) << "none of " << rounds * kKills << " kills landed inside a write";
  EXPECT_EQ(test::snapshot(folder.path()).size(), 1u);  // the reads removed every leftover
  std::printf("kills: %d left the old contents, %d the new, %d interrupted a write (%d round%s); cycle %lld us\n",
              seen[0], seen[1], interrupted, rounds, rounds == 1 ? "" : "s",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(cycle).count()));
}

}  // namespace
}  // namespace engine

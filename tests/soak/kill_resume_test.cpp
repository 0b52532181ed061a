// The built game playing by itself (--autoplay) on one data folder, killed at random moments
// over many runs and started again each time: the saved record always loads; the money equals
// the start money plus the reward of every order the record counts as won minus the price of
// every skin it counts as bought; each skin bought is owned; and each new run starts the order
// the record says is next.
//
// The rewards are known without the game's word: the runs pick no wrong product and watch no
// video, so each won order pays 50 and 50 a line, and within a run the orders follow one another
// through the stage file from where the record stood.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/json_parser.h"
#include "data/stage_data.h"
#include "data/user_data.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/user_data_dir.h"
#include "gameplay/game_manager.h"
#include "testkit/temp_folder.h"
#include "testkit/stored_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 12;
constexpr int kStartMoney = 100;
constexpr int kStageFileDays = 50;

fs::path GameBinary() {
  if (const char* env = std::getenv("SUPERMARKET_BUILD"); env && *env) return fs::path(env) / "supermarket";
  return fs::path(TEST_BINARY_DIR) / "supermarket";
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

StageData LoadStageFile() {
  StageData stage = JsonParser::FromJson<StageData>(JsonParser::Wrap(ReadFile(fs::path(TEST_SOURCE_DIR) / "content/Stage.json")));
  TrimAtEndMarkers(stage);
  return stage;
}

// What an earlier run left under way, taken up as the next start does: an order packed but not
// yet counted is counted and paid, a day whose result offered Continue goes on to the next.
UserData TakenUp(UserData record) {
  if (record.packedReward > 0) {
    record.money += record.packedReward;
    ++record.tutorCount;
    ++record.lastOrder;
    record.itemMatch += record.packedMatched;
    record.totalItem += record.packedLines;
    record.packedReward = record.packedLines = record.packedMatched = 0;
  }
  if (record.dayPassed) ++record.currLevel, record.dayPassed = false;
  return record;
}

// What the data folder holds after a run, as the next start takes it up.
struct Saved {
  bool loads = false;
  std::string problem;
  UserData record;
  int skinsOwned = 0;
};

Saved ReadSaved(const fs::path& data) {
  Saved saved;
  const std::string bytes = ReadFile(data / engine::kPreferencesFileName);
  const StoredPrefs stored = ReadStoredPrefs(bytes);  // no bytes: killed before its first save, a first start
  saved.problem = stored.problem;
  saved.loads = stored.decodes && stored.problem.empty();
  if (!saved.loads) return saved;
  saved.record = TakenUp(stored.record.value_or(UserData{}));
  saved.skinsOwned = 1;  // skin 0, owned from the start
  for (int i = 1; i < GameManager::kCartSkins; ++i) saved.skinsOwned += stored.integer(GameManager::kSkinBoughtKey + std::to_string(i)) == 1;
  return saved;
}

// The coins of `won` orders played one after another from where `record` stands, each line
// complete; the stage-file days follow CurrLevel up to the last one.
// The record as the next start takes it: a day whose orders are all counted but whose result
// never showed is settled, on to the next day when a line was complete.
UserData AsResumed(const StageData& stage, UserData record) {
  if (record.lastOrder > 0 && !OrderPresent(stage, record.level, record.lastOrder)) {
    if (record.itemMatch > 0) ++record.currLevel;
    record.lastOrder = 0;
  }
  return record;
}

int64_t RewardsFrom(const StageData& stage, const UserData& saved, int won) {
  const UserData record = AsResumed(stage, saved);
  int level = record.lastOrder == 0 ? record.currLevel : record.level;
  int day = record.currLevel;
  int order = record.lastOrder;
  int64_t coins = 0;
  for (int n = 0; n < won; ++n) {
    coins += 50 + 50 * int64_t(OrderLines(stage, level, order).size());
    ++order;
    int orders = 0;
    for (int k = 0; k < kOrdersPerDay; ++k) orders += OrderPresent(stage, level, k);
    if (order >= orders) order = 0, level = ++day;
    if (day > kStageFileDays) ADD_FAILURE() << "the runs went past the stage file's days";
  }
  return coins;
}

int64_t SpentOn(int skins) {
  int64_t coins = 0;
  for (int k = 0; k < skins; ++k) coins += 4000 + 2000 * k;
  return coins;
}

// The first order a run started, from the analytics lines it appended after `from` bytes.
std::optional<std::pair<int, int>> FirstStart(const fs::path& file, size_t from) {
  const std::string text = ReadFile(file);
  size_t at = from;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    if (end == std::string::npos) break;  // a line cut by the kill
    const auto line = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
    at = end + 1;
    if (line.is_discarded() || line.value("event", "") != "level_start") continue;
    return std::pair{std::stoi(line["params"].value("level", "0")), std::stoi(line["params"].value("order", "0"))};
  }
  return std::nullopt;
}

// One run of the game by itself, killed once it has printed the line of its `orders`-th order
// (or from its start, for 0) and then replaced its preference file `saves` more times, or when
// it ends first. The moments are points of the game's own play, so a slow machine kills at the
// same points as a fast one; where exactly between two saves a kill lands is left to chance.
void RunAndKill(const fs::path& data, int orders, int saves, int seed) {
  const std::string seedText = std::to_string(seed);
  const std::string game = GameBinary().string();
  const std::string dataText = data.string();
  // Watched before the game starts, so no save goes uncounted; a save renames the new file in.
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dataText.c_str(), IN_MOVED_TO), 0);
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(devnull, STDERR_FILENO);
    ::close(out[0]);
    ::execl(game.c_str(), game.c_str(), "--headless", "--data-dir", dataText.c_str(), "--autoplay", "--autoplay-videos", "0",
            "--autoplay-seed", seedText.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ASSERT_GT(pid, 0);
  ::close(out[1]);
  // A run that stops playing holds the test until its time-out says so.
  std::string pending;
  int seen = 0, saved = 0;
  while (seen < orders || saved < saves) {
    pollfd ready[2] = {{out[0], POLLIN, 0}, {watch, POLLIN, 0}};
    if (::poll(ready, 2, -1) <= 0) break;
    if (ready[1].revents & POLLIN) {
      alignas(inotify_event) char events[4096];
      const ssize_t n = ::read(watch, events, sizeof events);
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        if (seen >= orders && event->len > 0 && engine::kPreferencesFileName == std::string(event->name)) ++saved;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    if (ready[0].revents & (POLLIN | POLLHUP)) {
      char chunk[512];
      const ssize_t n = ::read(out[0], chunk, sizeof chunk);
      if (n <= 0) break;  // it ended
      pending.append(chunk, size_t(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        seen += pending.starts_with("day ");
    }
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
  ::close(watch);
  ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 127) << "the game could not be started: " << game;
}

TEST(KillAndResume, MoneyOrdersAndSkinsStayTrueAcrossRandomKills) {
  ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary();
  const StageData stage = LoadStageFile();
  ASSERT_EQ(int(stage.orderData.size()), kStageFileDays);
  engine::test::TempFolder data;
  const fs::path analytics = data.path() / "analytics.jsonl";
  std::mt19937 random(2024);
  // Killed after 0 or 1 orders of the run and some saves after that: in the boot, in an order,
  // on its win screen or between two orders.
  std::uniform_int_distribution<int> orders(0, 1);
  std::uniform_int_distribution<int> saves(0, 8);

  Saved before = ReadSaved(data.path());
  int64_t earned = 0;  // every reward of the orders won so far
  int wonInTotal = 0;
  for (int run = 1; run <= kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const size_t analyticsBefore = fs::exists(analytics) ? fs::file_size(analytics) : 0;
    const int ordersFirst = orders(random);  // drawn apart: the two draws keep their order
    RunAndKill(data.path(), ordersFirst, saves(random), run);
    const Saved after = ReadSaved(data.path());
    ASSERT_TRUE(after.loads) << after.problem;

    const int won = after.record.tutorCount - before.record.tutorCount;
    ASSERT_GE(won, 0) << "orders won went down";
    if (ordersFirst > 0) {
      EXPECT_GE(won, 1) << "killed after its order's line, the run had won that order";
    }
    earned += RewardsFrom(stage, before.record, won);
    wonInTotal += won;
    EXPECT_EQ(int64_t{after.record.money} + after.record.pendingReward,
              kStartMoney + earned - SpentOn(after.record.totalSkin))
        << "money " << after.record.money << " with " << after.record.pendingReward << " owed after " << wonInTotal
        << " orders won and " << after.record.totalSkin << " skins bought";
    EXPECT_GE(after.record.money, 0);
    EXPECT_EQ(after.skinsOwned, 1 + after.record.totalSkin) << "each skin bought is owned, once";
    EXPECT_GE(after.record.lastOrder, 0);
    EXPECT_LE(after.record.lastOrder, 4);
    if (after.record.currLevel <= kStageFileDays && after.record.lastOrder > 0) {
      EXPECT_EQ(after.record.level, after.record.currLevel);
    }

    // The run began where the record stood.
    if (const auto start = FirstStart(analytics, analyticsBefore)) {
      const UserData resumed = AsResumed(stage, before.record);
      EXPECT_EQ(start->first, resumed.currLevel) << "the day it resumed";
      EXPECT_EQ(start->second, resumed.lastOrder + 1) << "the order it resumed";
    }
    before = after;
  }
  // A run killed after its first order's line has won that order, on any machine; a kill between
  // a day's last order and its result does not stop the later runs: the next start settles that
  // day and plays on, which the resume checks above follow.
  EXPECT_GT(wonInTotal, 0) << "no run won an order";
}

}  // namespace

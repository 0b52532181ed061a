#pragma once
// The game playing itself for days, as a person would: an OrderPlayer whose choices are drawn
// from a seeded generator (a wrong pick now and then, a rewarded video now and then, the shop
// whenever a skin is affordable, Retry sometimes after a day with misses), with every invariant
// checked after each automation step, and a line per order for people.
//
//   AutoplayRun run({.days = 5, .mistakes = 0.2});
//   Driver driver(engine, std::make_unique<ScriptGenerator>([&] { return run.next(); }),
//                 [&](const auto& answer) { run.answered(engine, answer); });
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/invariants.h"
#include "autoplay/order_player.h"
#include "engine/random.h"

namespace engine {
class Engine;
}

struct AutoplaySettings {
  int days = 0;           // days to leave through the result screen; 0: as many as the stage file has
  double mistakes = 0;    // chance of a wrong product at each pick, and of Retry after a day with misses
  double videos = 0.25;   // chance of a video for the reward, and of the shop's free-coins video
  uint32_t seed = 1;
};

class AutoplayRun {
 public:
  explicit AutoplayRun(AutoplaySettings settings);

  // The next automation command; none once the days are played or play cannot go on.
  std::optional<std::string> next();
  // After each answer of the automation driver: the invariants, and the line of an order just left.
  void answered(engine::Engine& engine, const nlohmann::ordered_json& answer);

  // What the command of script line `line` (from 1) does, for people (see OrderPlayer::says).
  std::string says(int line) const;
  // Where each order's line goes (by default nowhere).
  std::function<void(const std::string&)> report;

  // Why play stopped early, else empty.
  std::string failure() const;
  const std::vector<std::string>& broken() const { return invariants_.broken(); }
  bool failedCommands() const { return failedCommands_ > 0; }
  const PlayInvariants& invariants() const { return invariants_; }

  struct Figures {
    int days = 0;
    int orders = 0;
    int64_t money = 0;
    int purchases = 0;
    int videos = 0;
    uint64_t frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
  };
  Figures figures(engine::Engine& engine) const;
  // How often each win-screen title ("AWESOME", "WELL DONE", "DONT GIVE UP") and each choice on
  // the day's result ("Continue", "Retry") was seen.
  const std::map<std::string, int>& seen() const { return seen_; }
  // The summary for people, over a few lines.
  std::string summary(engine::Engine& engine) const;

 private:
  bool draw(double chance) { return chance > 0 && random_.value() < chance; }
  void reportOrder(const PlaySnapshot& now);

  struct OrderShown {
    int32_t day = 0, order = 0, lines = 0, complete = 0;
    int64_t paidBefore = 0;
  };

  AutoplaySettings settings_;
  engine::Random random_;
  std::optional<OrderPlayer> player_;  // made once the game has booted and the stage file is known
  PlayInvariants invariants_;
  std::optional<PlaySnapshot> last_;
  std::optional<OrderShown> shown_;  // the win screen showing now
  std::map<std::string, int> seen_;
  int failedCommands_ = 0;
  int linesBeforePlayer_ = 0;  // the waits for the boot, given before the player was made
  std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

#pragma once
// Every invariant of a long run, checked after each step of the player: the money ledger, the
// day and order counters, the blocker and the log, the size from day to day. The first booted
// snapshot is where the checks start from.
//
//   PlayInvariants checks;
//   checks.step(readPlay(engine), player.takeMoves());
//   if (!checks.broken().empty()) ...
#include <optional>
#include <string>
#include <vector>

#include "autoplay/day_growth.h"
#include "autoplay/money_ledger.h"
#include "autoplay/order_player.h"
#include "autoplay/play_snapshot.h"
#include "autoplay/progress_rules.h"
#include "autoplay/run_health.h"

class PlayInvariants {
 public:
  void step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves);

  // What broke, in order, each with the game time it was found at.
  const std::vector<std::string>& broken() const { return broken_; }
  const MoneyLedger* ledger() const { return ledger_ ? &*ledger_ : nullptr; }
  const DayGrowth& growth() const { return growth_; }

 private:
  std::optional<MoneyLedger> ledger_;
  std::optional<ProgressRules> progress_;
  RunHealth health_;
  DayGrowth growth_;
  std::vector<std::string> broken_;
};

#pragma once
// Where the player stands in the stage file, step by step: LastOrder counts the day's won
// orders up one at a time and is cleared by the day's result; CurrLevel grows by one only when
// the player leaves that result with Continue; Level is the stage-file day (equal to CurrLevel
// up to the last day of the stage file, a random earlier day after it) and changes only between
// days.
#include <string>
#include <vector>

#include "autoplay/order_player.h"
#include "autoplay/play_snapshot.h"

class ProgressRules {
 public:
  static constexpr int kStageFileDays = 50;

  explicit ProgressRules(const PlaySnapshot& start) : last_(start) {}

  void step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves, std::vector<std::string>& broken);

 private:
  PlaySnapshot last_;
  int continues_ = 0;  // Continue pressed on a day's result, not yet seen in CurrLevel
};

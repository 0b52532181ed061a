#pragma once
// What any long run must keep to, whatever is played: the input blocker comes down again within
// a bound, and no error line reaches the log.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/play_snapshot.h"

class RunHealth {
 public:
  // The longest the blocker stands in play: a skin's roulette (under 5 s) and its landing.
  static constexpr double kBlockerBound = 8;

  RunHealth();

  void step(const PlaySnapshot& now, std::vector<std::string>& broken);
  size_t errors() const { return errors_; }

 private:
  std::optional<double> blockerSince_;
  bool blockerTold_ = false;
  size_t errorsAtStart_;
  size_t errors_ = 0;
};

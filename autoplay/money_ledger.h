#pragma once
// The run's own account of the player's money: the money at the start, plus every reward the
// game owes (an order counted as won pays the reward its win screen shows; a video watched to
// the end pays what its offer said), minus every skin bought at the price the rules set. The
// game's money plus the coins still in the air must equal it after every step.
//
// Why from these sources: the saved record's lifetime counters (orders won, skins bought) say
// that a payment or a purchase happened, once each, and the screens say how much it was worth;
// the analytics events carry no amounts, so they could not check the sums.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/order_player.h"
#include "autoplay/play_snapshot.h"

class MoneyLedger {
 public:
  static constexpr int kVideoPaysWithin = 40;  // steps between the end of a video and its payment

  explicit MoneyLedger(const PlaySnapshot& start);

  // Takes the moves made since the last step and the game as it stands now; appends what is
  // wrong to `broken`.
  void step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves, std::vector<std::string>& broken);

  int64_t expected() const { return expected_; }
  int64_t paid() const { return paid_; }
  int64_t spent() const { return spent_; }
  int purchases() const { return purchases_; }
  int videos() const { return videos_; }

 private:
  struct Awaited {
    int64_t coins;
    int stepsLeft;
  };

  int64_t expected_;
  int32_t wins_;
  int32_t bought_;
  int32_t owned_;
  int32_t lines_;  // of the order in play at the last step: counting it moves LastOrder on
  std::vector<Awaited> awaited_;
  int buysAsked_ = 0;
  int64_t paid_ = 0;
  int64_t spent_ = 0;
  int purchases_ = 0;
  int videos_ = 0;
};

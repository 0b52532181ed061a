#pragma once
// The coin flight: six coins burst from the middle of their holder and fly one after another
// to a target (the money counter), each arrival playing a coin sound and a short pulse. The
// first five arrivals add `temp` to the money, the sixth sets the exact total, so rounding never
// loses or makes a coin.
//
// The payment survives a kill: before the flight the coins it pays are recorded as owed
// (rules::Owe, in the saved record), and every arrival moves its coins from owed to money in
// one saved change (rules::PayTo). Whatever the flight has not landed when the game dies is
// paid at the next start (GameManager::PayPendingReward).
//
//   rules::Owe(game, reward);  // in the same saved change that counts the order as done
//   CoinFlight::Run(coins, coinObj, reward / 6, gm->Money() + reward, {.afterEach = showMoney});
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"

namespace CoinFlight {

inline constexpr int kCoins = 6;
inline constexpr double kBurstSeconds = 0.2;
inline constexpr double kFlightDelay = 0.3;

struct Actions {
  std::function<void()> afterEach;  // after every arrival's payment (a counter's text)
  std::function<void()> afterLast;  // after the sixth
};

// Starts the flight of `coins` (exactly six are expected; extra ones stay hidden, missing ones
// still pay) towards where `target` stands now. The money goes up by `temp` at each of the
// first five arrivals and is set to `total` at the sixth; each payment also takes the coins
// off what is owed, never below zero.
void Run(const std::vector<engine::Ref<engine::ui::Rect>>& coins, const engine::Ref<engine::SceneObject>& target,
         int32_t temp, int32_t total, Actions actions = {});

// Coin c's arrival time from the start of the flight: 0.6 + 0.1 c seconds.
double ArrivalTime(int c);

}  // namespace CoinFlight

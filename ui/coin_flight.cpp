/*
 * Gives each of the six coin slots a tween or, where the coin is missing, a timer, and both end in
 * the same arrival callback. The callbacks outlive the call that starts them, so they share one
 * heap-held arrival counter and one copy of the actions. Landing order, not a coin's own index,
 * picks the coin to hide and the payment that sets the total.
 */
#include "ui/coin_flight.h"

#include <memory>

#include "core/chronos.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

namespace CoinFlight {

namespace {

constexpr int kBurstX = 80;   // the burst spreads a coin by up to this much either way
constexpr int kBurstY = 120;

// All coins leave together, so the longer flights alone space the landings: coin 0 takes 0.3 s,
// coin 5 takes 0.8 s.
double FlightSeconds(int c) { return 0.3 + 0.1 * c; }

// One arrival's payment: its coins move from owed to money in one saved change.
void Pay(int arrival, int32_t temp, int32_t total) {
  // Widened before adding, so the sum cannot overflow 32 bits. With a reward of 100 and temp 16,
  // five arrivals add 80 and the total brings the last 20.
  if (engine::Ref<GameManager> game = GameManager::Instance())
    rules::PayTo(*game, arrival == kCoins ? int64_t{total} : int64_t{game->Money()} + temp);
}

}  // namespace

double ArrivalTime(int c) { return kFlightDelay + FlightSeconds(c); }

void Run(const std::vector<engine::Ref<engine::ui::Rect>>& coins, const engine::Ref<engine::SceneObject>& target,
         int32_t temp, int32_t total, Actions actions) {
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->RaycastTarget(true);
  auto arrived = std::make_shared<int>(0);
  auto shared = std::make_shared<Actions>(std::move(actions));
  auto arrive = [coins, arrived, shared, temp, total] {
    screens::PlaySFX(SFX::COIN);
    screens::SetActive(screens::At(coins, size_t(*arrived)), false);
    const int arrival = ++*arrived;
    Pay(arrival, temp, total);
    screens::Pulse();
    if (shared->afterEach) shared->afterEach();
    if (arrival == kCoins && shared->afterLast) shared->afterLast();
  };
  // Without a target the coins fly to the origin and still pay.
  const engine::Vec3 goal = target ? target->transform().position() : engine::Vec3(0.f);
  auto& random = engine::Engine::current().service<engine::Random>();
  auto& tweens = engine::tweens();
  for (int c = 0; c < kCoins; ++c) {
    engine::ui::Rect* coin = screens::At(coins, size_t(c));
    if (!coin) {
      // A missing coin still pays, when its flight would have landed.
      Chronos::WaitOnSecond(arrive, float(ArrivalTime(c)));
      continue;
    }
    coin->object().setActive(true);
    coin->setAnchoredPosition({0.f, 0.f});
    const float dx = float(random.range(-kBurstX, kBurstX));
    const float dy = float(random.range(-kBurstY, kBurstY));
    // Ends at 0.2 s, before the flight starts at 0.3 s, so the two moves never overlap.
    tweens.moveBy(coin->object(), {dx, dy, 0.f}, kBurstSeconds);
    tweens.move(coin->object(), goal, FlightSeconds(c), {.delay = kFlightDelay, .whenDone = arrive});
  }
  for (size_t extra = kCoins; extra < coins.size(); ++extra) screens::SetActive(coins[extra].get(), false);
}

}  // namespace CoinFlight

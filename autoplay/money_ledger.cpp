/*
 * Checks the game's money against a tally of its own, step by step. The constructor takes a
 * starting snapshot as the baseline; each step then compares the new snapshot with the values kept
 * from the last one, moves the expected total by wins, purchases and video payments, and reports
 * differences as text in `broken`. Calls must follow the order of play, since every step judges
 * only the change since the one before.
 */
#include "autoplay/money_ledger.h"

#include "gameplay/rules.h"

namespace {

using rules::kBaseReward;
using rules::kLineReward;

std::string Coins(int64_t n) { return std::to_string(n); }

}  // namespace

MoneyLedger::MoneyLedger(const PlaySnapshot& start)
    : expected_(start.money + start.pendingReward),
      wins_(start.tutorCount),
      bought_(start.totalSkin),
      owned_(start.skinsOwned),
      lines_(start.orderLines) {}

void MoneyLedger::step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves,
                       std::vector<std::string>& broken) {
  using Kind = OrderPlayer::Move::Kind;
  for (const OrderPlayer::Move& move : moves) {
    // For an order video `coins` is only the extra: tripling a reward of 100 awaits 200, as the
    // win itself adds the 100 below.
    if (move.kind == Kind::OrderVideo || move.kind == Kind::FreeCoinsVideo) awaited_.push_back({move.coins, kVideoPaysWithin});
    buysAsked_ += move.kind == Kind::BuySkin;
  }

  if (now.tutorCount != wins_) {
    if (now.tutorCount != wins_ + 1)
      broken.push_back("the orders won went from " + std::to_string(wins_) + " to " + std::to_string(now.tutorCount) +
                       " in one step: an order counted " + (now.tutorCount < wins_ ? "backwards" : "twice"));
    // `lines_` still holds the previous step's count here; it is refreshed near the end of the
    // step.
    const int64_t most = rules::OrderReward(lines_);
    if (now.tempMoney < kBaseReward || now.tempMoney > most || (now.tempMoney - kBaseReward) % kLineReward != 0)
      broken.push_back("a won order of " + std::to_string(lines_) + " lines rewards " + Coins(now.tempMoney) +
                       ", not 50 plus 50 a complete line");
    // Added even when reported above, so an odd reward does not also show up as a wrong balance.
    expected_ += now.tempMoney;
    paid_ += now.tempMoney;
    wins_ = now.tutorCount;
  }

  if (now.totalSkin != bought_) {
    // Priced by the count before the purchase; with no price the step is reported and nothing is
    // charged.
    const std::optional<int32_t> price = rules::SkinPrice(bought_);
    if (now.totalSkin != bought_ + 1 || !price)
      broken.push_back("the skins bought went from " + std::to_string(bought_) + " to " + std::to_string(now.totalSkin));
    if (buysAsked_ == 0) broken.push_back("a skin was bought without a press of Buy");
    if (now.skinsOwned != owned_ + 1)
      broken.push_back("a purchase took the skins owned from " + std::to_string(owned_) + " to " +
                       std::to_string(now.skinsOwned) + ", not one more");
    // Held at zero: at -1 the next purchase without a press would pass the `== 0` test unreported.
    buysAsked_ = std::max(0, buysAsked_ - 1);
    expected_ -= price.value_or(0);
    spent_ += price.value_or(0);
    ++purchases_;
    bought_ = now.totalSkin;
  } else if (now.skinsOwned != owned_) {
    broken.push_back("the skins owned went from " + std::to_string(owned_) + " to " + std::to_string(now.skinsOwned) +
                     " without a purchase");
  }
  owned_ = now.skinsOwned;
  // A press of Buy that the shop refused is no fault of the money; it is not carried on.
  if (now.state != UISTATE::SHOP) buysAsked_ = 0;

  const int64_t total = now.money + now.pendingReward;
  // Only the oldest awaited video is tried, one a step: with 300 expected and 100 awaited, a total
  // of 400 settles it.
  if (total != expected_ && !awaited_.empty() && total == expected_ + awaited_.front().coins) {
    expected_ += awaited_.front().coins;
    paid_ += awaited_.front().coins;
    ++videos_;
    awaited_.erase(awaited_.begin());
  }
  if (total != expected_)
    broken.push_back("the money is " + Coins(now.money) + " with " + Coins(now.pendingReward) +
                     " owed, but the rewards and purchases come to " + Coins(expected_));
  expected_ = total;  // one fault is told once, not at every step after it
  // A video added in this step is counted down at once, from 40 to 39.
  for (Awaited& a : awaited_)
    if (--a.stepsLeft == 0) broken.push_back("a video watched to the end did not pay its " + Coins(a.coins));
  std::erase_if(awaited_, [](const Awaited& a) { return a.stepsLeft <= 0; });

  lines_ = now.orderLines;
  if (now.money < 0 || now.pendingReward < 0) broken.push_back("the money went below zero: " + Coins(now.money));
  if (now.state == UISTATE::MENU && !now.blockerUp && now.pendingReward != 0)
    broken.push_back("back on the menu with " + Coins(now.pendingReward) + " coins still owed");
}

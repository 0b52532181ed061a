/*
 * Checks a player's record change by change, so that every movement of coins has a cause. The next
 * method compares each record with the one before it, works out the coins owed for a won order, a
 * bought skin or a rewarded video, and returns an empty string or the mismatch. Rewarded places
 * wait in a list shared between calls until a payment uses them up; settled, called last, names
 * those left over.
 */
#include "tests/storm/coin_audit.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int64_t kOrderReward = 50;
constexpr int64_t kLineReward = 50;
constexpr int64_t kShopVideoCoins = 250;
constexpr int64_t kFirstSkinPrice = 4000;
constexpr int64_t kSkinPriceStep = 2000;

// Owed coins count as held, so paying them out into money moves nothing.
int64_t Coins(const UserData& r) { return int64_t{r.money} + r.pendingReward; }

std::string Describe(const UserData& r) {
  return "money " + std::to_string(r.money) + ", owed " + std::to_string(r.pendingReward) + ", skins " +
         std::to_string(r.totalSkin) + ", orders won " + std::to_string(r.tutorCount) + ", day earning " +
         std::to_string(r.totalEarning) + ", complete lines " + std::to_string(r.itemMatch);
}

// Takes one waiting reward of this place; whether there was one.
bool Take(std::vector<std::string>& waiting, const std::string& place) {
  const auto found = std::find(waiting.begin(), waiting.end(), place);
  if (found == waiting.end()) return false;
  // Erases one entry only: a place rewarded twice can pay twice.
  waiting.erase(found);
  return true;
}

}  // namespace

std::string CoinAudit::next(const UserData& record, const std::vector<std::string>& rewarded, int multiplier) {
  waiting_.insert(waiting_.end(), rewarded.begin(), rewarded.end());
  const UserData before = last_;
  // Stored before the checks, so a failed change is not reported again with the next record.
  last_ = record;
  const std::string change = "from " + Describe(before) + " to " + Describe(record);
  if (record.money < 0 || record.pendingReward < 0) return "coins below zero: " + change;

  int64_t expected = 0;
  const int32_t won = record.tutorCount - before.tutorCount;
  if (won < 0 || won > 1) return "orders won moved by " + std::to_string(won) + ": " + change;
  if (won == 1) {
    const int64_t lines = int64_t{record.itemMatch} - before.itemMatch;
    const int64_t base = kOrderReward + kLineReward * lines;
    if (lines < 0 || int64_t{record.totalEarning} - before.totalEarning != base)
      return "a won order's reward does not match its complete lines: " + change;
    // Three complete lines give 50 + 50 * 3 = 200, or 600 with a multiplier of 3.
    expected += Take(waiting_, "multiply") ? base * multiplier : base;
  }
  const int32_t bought = record.totalSkin - before.totalSkin;
  if (bought < 0 || bought > 1) return "skins moved by " + std::to_string(bought) + ": " + change;
  // The count before the purchase sets the price: 4000 at 0 skins, 6000 at 1.
  if (bought == 1) expected -= kFirstSkinPrice + kSkinPriceStep * before.totalSkin;
  // A shop video's coins are owed in a change of their own.
  const int64_t moved = Coins(record) - Coins(before);
  // The amount is tested first, so a video not yet paid stays waiting.
  if (moved == expected + kShopVideoCoins && Take(waiting_, "get_coins")) expected += kShopVideoCoins;
  if (moved != expected)
    return "coins moved by " + std::to_string(moved) + " where " + std::to_string(expected) + " is explained: " + change;
  if (moved != 0) ++explained_;
  return {};
}

std::string CoinAudit::settled() const {
  if (waiting_.empty()) return {};
  std::string out = "rewarded videos never paid:";
  for (const std::string& place : waiting_) out += " " + place;
  return out;
}

/*
 * Scores packed orders, prices skins and moves owed coins into money. Grade counts complete lines
 * and OrderReward turns them into coins. Owe records a debt that PayTo or PayOwed later takes off.
 */
#include "gameplay/rules.h"

#include <algorithm>

#include "data/user_data.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"

namespace rules {

int32_t OrderReward(int64_t completeLines) { return ClampCount(kBaseReward + kLineReward * std::max<int64_t>(completeLines, 0)); }

// Widened to 64 bits first, so the product cannot overflow before it is clamped.
int32_t Multiplied(int32_t reward, int32_t multiplier) { return ClampCount(int64_t{reward} * multiplier); }

int32_t PickedOf(Picks picks, int32_t itemID) {
  int32_t k = 0;
  for (const std::vector<engine::Ref<Item>>& list : picks)
    for (const engine::Ref<Item>& item : list)
      if (item && item->itemID == itemID) ++k;
  return k;
}

std::string_view OrderGrade::title() const {
  if (noneComplete()) return "DONT GIVE UP";
  return someShort() ? "WELL DONE" : "AWESOME";
}

OrderGrade Grade(std::span<const ItemData> lines, Picks picks) {
  OrderGrade grade;
  grade.lines.reserve(lines.size());
  for (const ItemData& line : lines) {
    // Counts over all the pick lists, so two lines with the same product would each count the same
    // picks.
    const LineGrade graded{.itemID = line.itemID, .picked = PickedOf(picks, line.itemID), .wanted = line.quantity};
    grade.matched += graded.complete();
    grade.lines.push_back(graded);
  }
  grade.reward = OrderReward(grade.matched);
  return grade;
}

int64_t NextSkinPrice(int64_t bought) { return bought * kSkinPriceStep + kFirstSkinPrice; }

std::optional<int32_t> SkinPrice(int32_t bought) {
  // Within these bounds the price runs from 4000 to 12000, so the cast below loses nothing.
  if (bought < 0 || bought >= kSkinsForSale) return std::nullopt;
  return int32_t(NextSkinPrice(bought));
}

DayEnd DayEndOf(int64_t lines, int64_t matched) {
  const int64_t missed = lines - matched;
  // Tested first so that a day without lines, 0 missed of 0, is Failed and not Perfect.
  if (missed >= lines) return DayEnd::Failed;
  if (missed >= 1) return DayEnd::Mixed;
  return DayEnd::Perfect;
}

void Owe(GameManager& game, int64_t coins) { game.PendingReward(ClampCount(int64_t{game.PendingReward()} + coins)); }

void PayTo(GameManager& game, int64_t money) {
  GameManager::SaveBatch batch;
  const int32_t before = game.Money();
  game.Money(ClampCount(money));
  // Money going from 100 to 160 with 80 owed pays 60 and leaves 20; lowering the money pays
  // nothing.
  const int64_t paid = std::max<int64_t>(0, int64_t{game.Money()} - before);
  game.PendingReward(ClampCount(int64_t{game.PendingReward()} - paid));
}

void PayOwed(GameManager& game) {
  if (game.PendingReward() <= 0) return;
  GameManager::SaveBatch batch;
  game.AddMoney(game.PendingReward());
  game.PendingReward(0);  // all of it is the player's, even past what the record can count
}

}  // namespace rules

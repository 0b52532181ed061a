#pragma once
// The game's money and progress rules, each written once: what an order pays, what a video
// multiplies, what a skin costs and which one a purchase unlocks, where a finished day leads, and
// the saved transaction that moves coins from owed to the player's money. The win screen, the
// shop, the result screen, the coin flight, the settling at load and the bot's ledger all ask
// here, so a rule is changed in one place.
//
//   const rules::OrderGrade grade = rules::Grade(lines, picks);  // grade.reward: 50 + 50 a line
//   rules::SkinPrice(game.TotalSkin());                            // 4000, 6000, ... or none
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "data/stage_data.h"
#include "engine/object.h"

class GameManager;
class Item;

namespace rules {

// --- Orders.
inline constexpr int32_t kBaseReward = 50;  // every won order, however it was packed
inline constexpr int32_t kLineReward = 50;  // and this for every complete line
inline constexpr int32_t kDoubled = 2;      // the win screen's two video offers
inline constexpr int32_t kTripled = 3;

// The reward of an order with `completeLines` lines complete.
int32_t OrderReward(int64_t completeLines);
// A reward times a video offer's multiplier, within what the record holds.
int32_t Multiplied(int32_t reward, int32_t multiplier);
inline int32_t OfferMultiplier(bool triple) { return triple ? kTripled : kDoubled; }

// The products picked for every line of an order; lines count from 0.
using Picks = std::span<const std::vector<engine::Ref<Item>>>;
// Products of this id in any pick list: surplus ones count, other ids are ignored.
int32_t PickedOf(Picks picks, int32_t itemID);

// One line of a graded order.
struct LineGrade {
  int32_t itemID = 0;
  int32_t picked = 0;
  int32_t wanted = 0;
  bool complete() const { return picked >= wanted; }
};

// An order weighed line by line against the products picked for it.
struct OrderGrade {
  std::vector<LineGrade> lines;
  int32_t matched = 0;  // complete lines
  int32_t reward = kBaseReward;
  bool noneComplete() const { return matched == 0; }
  bool someShort() const { return matched < int32_t(lines.size()); }
  // "AWESOME", "WELL DONE" or "DONT GIVE UP".
  std::string_view title() const;
};
OrderGrade Grade(std::span<const ItemData> lines, Picks picks);

// --- Skins.
inline constexpr int32_t kSkinsForSale = 5;
inline constexpr int32_t kFirstSkinPrice = 4000;
inline constexpr int32_t kSkinPriceStep = 2000;  // more for every skin bought before
inline constexpr std::string_view kSkinOrder = "025143";  // digit n: the skin the n-th purchase unlocks
inline constexpr int32_t kFreeCoins = 250;  // the shop's free-coins video
// What the next skin costs once `bought` are bought, whether or not one is left to sell.
int64_t NextSkinPrice(int64_t bought);
// The price of skin number `bought` + 1; none when every skin is sold.
std::optional<int32_t> SkinPrice(int32_t bought);

// --- The end of a day, from its counters: lines handed in and complete ones.
enum class DayEnd {
  Perfect,  // every line complete: Continue alone
  Mixed,    // some complete, some missed: Continue or Retry
  Failed,   // no line complete (or no line at all): Retry alone
};
DayEnd DayEndOf(int64_t lines, int64_t matched);
// Whether the day's result offers Continue: what a result left unanswered settles as.
inline bool OffersContinue(DayEnd end) { return end != DayEnd::Failed; }

// --- Money in the saved record. Coins owed (a flight in the air, an order won but not yet
// paid) are recorded before they are paid, and each payment moves coins from owed to money in
// one saved change, so a kill neither loses nor doubles a coin.
void Owe(GameManager& game, int64_t coins);
// Sets the money to `money` and takes what that paid off what is owed (never below zero).
void PayTo(GameManager& game, int64_t money);
// Pays everything owed at once.
void PayOwed(GameManager& game);

}  // namespace rules

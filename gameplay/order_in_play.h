#pragma once
// The order in play, as one value: the products picked for each of its lines, how many it
// wants and how many are in the box, and, once the box is packed, its grade and reward. The
// game driver makes it afresh with every level load; the order board, the products, the box and
// the screens read it and tell it what happened. Its lines are those of the current order in the
// stage data (GameManager::CurrentOrder); packing fixes which order it was.
//
//   OrderInPlay& order = game.Order();
//   order.Picks(1)->emplace_back(item);       // a product picked for the first line
//   const rules::OrderGrade& grade = order.Pack(lines);  // the order is the player's from here on
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/stage_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "gameplay/rules.h"

class Item;

class OrderInPlay {
 public:
  static constexpr int kLines = 5;  // the most lines an order has, and pick lists
  using PickList = std::vector<engine::Ref<Item>>;

  // A fresh order: nothing picked, nothing in the box, not packed, no reward yet.
  void Reset();

  // The pick list of line n, 1 to kLines; nullptr for any other n.
  PickList* Picks(int n);
  rules::Picks AllPicks() const { return picks_; }
  std::span<PickList> AllPicks() { return picks_; }

  int32_t wanted = 0;  // products the order wants, its quantities summed
  int32_t boxed = 0;   // products inside the box
  int32_t reward = 0;  // what it pays: the base when finished, raised by the win screen's grade

  // Grades the packed order against these lines (day `day`, order `index` of it).
  const rules::OrderGrade& Pack(std::span<const ItemData> lines, int32_t day, int32_t index);
  // The grade of the packed order; none before Pack.
  const std::optional<rules::OrderGrade>& grade() const { return grade_; }
  int32_t packedDay() const { return packedDay_; }
  int32_t packedIndex() const { return packedIndex_; }

  void visitRefs(engine::RefVisitor& visit);

 private:
  std::array<PickList, kLines> picks_;
  std::optional<rules::OrderGrade> grade_;
  int32_t packedDay_ = 0;
  int32_t packedIndex_ = -1;
};

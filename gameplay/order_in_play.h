#pragma once
// The order in play, as one value: its lines, the products picked for each of them, how many it
// wants and how many are in the box, and, once the box is packed, its grade and reward. The
// game driver empties it with every level load and starts it, with a copy of the order's lines
// from the stage data, once the stage is read; the order board, the products, the box and the
// screens read it and tell it what happened. It keeps its lines after it is counted, so the
// screens that close it show the order that was played, not the next one.
//
//   OrderInPlay& order = game.Order();
//   order.Start(OrderLines(stage, day, index), day, index);
//   order.Picks(1)->emplace_back(item);              // a product picked for the first line
//   const rules::OrderGrade& grade = order.Pack();   // the order is the player's from here on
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

  // No order: no lines, nothing picked, nothing in the box, not packed, no reward yet.
  void Reset();
  // Order `index` of day `day` with these lines, copied; what was picked so far stays, and the
  // order so started is not packed: a grade made before belongs to the lines it was made for.
  void Start(std::span<const ItemData> lines, int32_t day, int32_t index);

  std::span<const ItemData> lines() const { return lines_; }
  int32_t day() const { return day_; }
  int32_t index() const { return index_; }

  // The pick list of line n, 1 to kLines; nullptr for any other n.
  PickList* Picks(int n);
  rules::Picks AllPicks() const { return picks_; }
  std::span<PickList> AllPicks() { return picks_; }

  int32_t wanted = 0;  // products the order wants, its quantities summed
  int32_t boxed = 0;   // products inside the box
  int32_t reward = 0;  // what it pays: the base when finished, raised by the win screen's grade

  // Grades the packed order against its lines.
  const rules::OrderGrade& Pack();
  // The grade of the packed order; none before Pack.
  const std::optional<rules::OrderGrade>& grade() const { return grade_; }

  void visitRefs(engine::RefVisitor& visit);

 private:
  std::vector<ItemData> lines_;
  int32_t day_ = 0;
  int32_t index_ = -1;
  std::array<PickList, kLines> picks_;
  std::optional<rules::OrderGrade> grade_;
};

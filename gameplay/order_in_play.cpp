/*
 * Holds one order from Start, through its picks, to Pack, whose grade stays until Start or Reset
 * clears it.
 */
#include "gameplay/order_in_play.h"

#include "gameplay/item.h"

void OrderInPlay::Reset() {
  *this = OrderInPlay();
}

void OrderInPlay::Start(std::span<const ItemData> lines, int32_t day, int32_t index) {
  lines_.assign(lines.begin(), lines.end());
  day_ = day;
  index_ = index;
  grade_.reset();
}

OrderInPlay::PickList* OrderInPlay::Picks(int n) {
  // Lines count from 1: n = 5 gives picks_[4].
  if (n < 1 || n > kLines) return nullptr;
  return &picks_[size_t(n - 1)];
}

const rules::OrderGrade& OrderInPlay::Pack() { return grade_.emplace(rules::Grade(lines_, AllPicks())); }

void OrderInPlay::visitRefs(engine::RefVisitor& visit) {
  for (PickList& list : picks_) visit(list);
}

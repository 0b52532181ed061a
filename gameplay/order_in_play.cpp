#include "gameplay/order_in_play.h"

#include "gameplay/item.h"

void OrderInPlay::Reset() {
  for (PickList& list : picks_) list.clear();
  wanted = boxed = reward = 0;
  grade_.reset();
  packedDay_ = 0;
  packedIndex_ = -1;
}

OrderInPlay::PickList* OrderInPlay::Picks(int n) {
  if (n < 1 || n > kLines) return nullptr;
  return &picks_[size_t(n - 1)];
}

const rules::OrderGrade& OrderInPlay::Pack(std::span<const ItemData> lines, int32_t day, int32_t index) {
  packedDay_ = day;
  packedIndex_ = index;
  return grade_.emplace(rules::Grade(lines, AllPicks()));
}

void OrderInPlay::visitRefs(engine::RefVisitor& visit) {
  for (PickList& list : picks_) visit(list);
}

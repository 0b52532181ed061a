#pragma once
// Small builders and printers for stage data in tests.
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/stage_data.h"
#include "tests/data/case_name.h"

inline ItemData Line(int32_t itemID, int32_t camID = 1, int32_t quantity = 1, std::vector<int32_t> brandID = {}) {
  return {itemID, camID, quantity, std::move(brandID)};
}

// A present list of lines with these ids, all on view 1, quantity 1.
inline ItemList Ids(std::initializer_list<int32_t> ids) {
  std::vector<ItemData> lines;
  for (int32_t id : ids) lines.push_back(Line(id));
  return lines;
}

inline OrderData Day(std::string level, ItemList o1, ItemList o2 = {}, ItemList o3 = {}, ItemList o4 = {}) {
  OrderData day;
  day.level = std::move(level);
  day.phase1.itemData = std::move(o1);
  day.phase2.itemData = std::move(o2);
  day.phase3.itemData = std::move(o3);
  day.phase4.itemData = std::move(o4);
  return day;
}

// Readable failure output: absent lists print as "absent", lines as id@view xquantity [brands].
inline void PrintTo(const ItemList& list, std::ostream* os) {
  if (!list) {
    *os << "absent";
    return;
  }
  *os << "[";
  for (const ItemData& line : *list) {
    *os << " " << line.itemID << "@" << line.camID << " x" << line.quantity << " {";
    for (int32_t id : line.brandID) *os << " " << id;
    *os << " }";
  }
  *os << " ]";
}

inline void PrintTo(const StageData& data, std::ostream* os) {
  for (const OrderData& day : data.orderData) {
    *os << "\n  day '" << day.level << "':";
    for (const ItemList* order : OrderLists(day)) {
      *os << " ";
      PrintTo(*order, os);
    }
  }
}


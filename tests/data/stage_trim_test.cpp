// Cutting orders at their end marker, and the two lookups every reader of the current order uses.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "data/stage_data.h"
#include "tests/data/stage_test_support.h"

namespace {

// Checks that an order is cut at its first line with a negative item id, and that the lookups tell
// an absent order from one that is present but has no lines. The cutting rules are a table of
// before and after lists run through one parameterized test, then a single test over a whole
// StageData. The lookup tests share a fixture with two days and read it by level, counted from 1,
// and order index, counted from 0.
struct TrimCase {
  const char* name;
  ItemList before;
  ItemList after;
  // GoogleTest finds this friend through argument-dependent lookup and prints the case's name in a
  // failure instead of the object's raw bytes.
  friend void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }
};

class EndMarkerTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(EndMarkerTrim, CutsAtTheFirstNegativeId) {
  // Trimming changes the list in place, so the test works on a copy of the const parameter.
  ItemList list = GetParam().before;
  TrimAtEndMarker(list);
  EXPECT_EQ(list, GetParam().after);
}

// In the last row the -1 inside the first line's inner list must survive, while the next line,
// whose own id is -4, ends the order.
const TrimCase kTrimCases[] = {
    {"DropsMarkerAndAllAfter", Ids({3, -1, 7}), Ids({3})},
    {"FirstLineMarkerGivesPresentEmptyList", Ids({-1, 4}), Ids({})},
    {"NoMarkerKeepsAllInOrder", Ids({5, 3, 9}), Ids({5, 3, 9})},
    {"OnlyTheFirstMarkerCounts", Ids({3, 4, -2, -1, 8}), Ids({3, 4})},
    {"MarkerAtTheEnd", Ids({3, 4, -1}), Ids({3, 4})},
    {"ZeroIsNotAMarker", Ids({0, 2}), Ids({0, 2})},
    {"EmptyStaysEmpty", Ids({}), Ids({})},
    {"AbsentStaysAbsent", std::nullopt, std::nullopt},
    {"BrandIdsAreNotTrimmed", std::vector{Line(3, 2, 2, {-1, 5}), Line(-4)}, std::vector{Line(3, 2, 2, {-1, 5})}},
};

INSTANTIATE_TEST_SUITE_P(Lists, EndMarkerTrim, ::testing::ValuesIn(kTrimCases), CaseName());

TEST(EndMarkerTrim, TrimsEveryOrderOfEveryDay) {
  StageData data{{Day("1", Ids({1, -1, 2}), Ids({-1}), std::nullopt, Ids({4, 5, -9})),
                  Day("2", Ids({6}), std::nullopt, Ids({7, -1}), Ids({-3, 8}))}};
  TrimAtEndMarkers(data);
  StageData expected{{Day("1", Ids({1}), Ids({}), std::nullopt, Ids({4, 5})),
                      Day("2", Ids({6}), std::nullopt, Ids({7}), Ids({}))}};
  EXPECT_EQ(data, expected);
}

class StageLookups : public ::testing::Test {
 protected:
  // Day 1: two orders, the second present but empty. Day 2: one order.
  StageData data{{Day("1", Ids({11, 12}), Ids({})), Day("2", Ids({21}))}};
};

TEST_F(StageLookups, DayIsEntryLevelMinusOneAndOutOfRangeIsEmpty) {
  EXPECT_EQ(DayAt(data, 1), &data.orderData[0]);
  EXPECT_EQ(DayAt(data, 2), &data.orderData[1]);
  // INT_MIN matters because taking one from it before a range check would overflow a signed int.
  for (int level : {0, 3, -1, INT_MIN, INT_MAX}) EXPECT_EQ(DayAt(data, level), nullptr) << level;
  EXPECT_EQ(DayAt(StageData{}, 1), nullptr);
}

TEST_F(StageLookups, OrderIsPickedByLastOrder) {
  const OrderData& day = data.orderData[0];
  EXPECT_EQ(OrderAt(day, 0), &day.phase1.itemData);
  EXPECT_EQ(OrderAt(day, 1), &day.phase2.itemData);
  EXPECT_EQ(OrderAt(day, 2), &day.phase3.itemData);
  EXPECT_EQ(OrderAt(day, 3), &day.phase4.itemData);
  for (int lastOrder : {-1, 4, INT_MAX}) EXPECT_EQ(OrderAt(day, lastOrder), nullptr) << lastOrder;
}

TEST_F(StageLookups, LinesAreEmptyWhereThereIsNoOrder) {
  // Asserted, not expected, because the next line indexes the second element.
  ASSERT_EQ(OrderLines(data, 1, 0).size(), 2u);
  EXPECT_EQ(OrderLines(data, 1, 0)[1].itemID, 12);
  EXPECT_EQ(OrderLines(data, 2, 0).front().itemID, 21);
  EXPECT_TRUE(OrderLines(data, 1, 1).empty());  // present, no lines
  EXPECT_TRUE(OrderLines(data, 1, 2).empty());  // absent
  EXPECT_TRUE(OrderLines(data, 3, 0).empty());  // no such day
  EXPECT_TRUE(OrderLines(data, 1, 4).empty());  // no such order
}

TEST_F(StageLookups, PresenceTellsEmptyFromAbsent) {
  EXPECT_TRUE(OrderPresent(data, 1, 0));
  EXPECT_TRUE(OrderPresent(data, 1, 1));
  EXPECT_FALSE(OrderPresent(data, 1, 2));
  EXPECT_FALSE(OrderPresent(data, 2, 1));
  EXPECT_FALSE(OrderPresent(data, 0, 0));
  EXPECT_FALSE(OrderPresent(data, 1, -1));
}

}  // namespace

// The game's rules at their edges: where a finished day leads, what a skin costs once every
// skin is sold, and rewards that would pass what the record can hold.
#include <gtest/gtest.h>

#include <limits>

#include "gameplay/rules.h"

namespace {

TEST(Rules, TheDayEndFollowsTheMissedLines) {
  struct Case {
    int64_t lines, matched;
    rules::DayEnd end;
  };
  const Case cases[] = {
      {10, 10, rules::DayEnd::Perfect},
      {10, 9, rules::DayEnd::Mixed},  // exactly one line missed
      {10, 1, rules::DayEnd::Mixed},
      {10, 0, rules::DayEnd::Failed},
      {1, 1, rules::DayEnd::Perfect},
      {1, 0, rules::DayEnd::Failed},
      {0, 0, rules::DayEnd::Failed},  // a day without lines offers Retry alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.matched) + " of " + std::to_string(c.lines));
    EXPECT_EQ(rules::DayEndOf(c.lines, c.matched), c.end);
    EXPECT_EQ(rules::OffersContinue(c.end), c.end != rules::DayEnd::Failed);
  }
}

TEST(Rules, SkinsCostMoreEachAndNoneIsSoldPastTheFifth) {
  const std::optional<int32_t> expected[] = {4000, 6000, 8000, 10000, 12000, std::nullopt};
  for (int32_t bought = 0; bought < 6; ++bought) EXPECT_EQ(rules::SkinPrice(bought), expected[bought]) << bought;
  EXPECT_EQ(rules::SkinPrice(-1), std::nullopt);
  EXPECT_EQ(rules::kSkinOrder.size(), size_t(rules::kSkinsForSale) + 1) << "the first cart, then one per purchase";
}

TEST(Rules, RewardsStopAtWhatTheRecordHolds) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(rules::OrderReward(0), 50);
  EXPECT_EQ(rules::OrderReward(5), 300);
  EXPECT_EQ(rules::OrderReward(-3), 50);
  EXPECT_EQ(rules::Multiplied(150, rules::kTripled), 450);
  EXPECT_EQ(rules::Multiplied(kMost, rules::kDoubled), kMost);
}

}  // namespace

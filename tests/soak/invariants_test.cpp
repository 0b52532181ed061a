// The invariants of a long run, fed made-up steps: each fault a broken game could show is told,
// and a sound course of play tells nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "autoplay/invariants.h"

namespace {

using Kind = OrderPlayer::Move::Kind;

// A booted game on the menu of day 3, with two orders of four done.
PlaySnapshot OnTheMenu() {
  PlaySnapshot s;
  s.booted = true;
  s.state = UISTATE::MENU;
  s.money = 900;
  // This is the skin owned from the start, so a first purchase takes skinsOwned to 2 while
  // totalSkin goes to 1.
  s.skinsOwned = 1;
  s.tutorCount = 6;
  s.lastOrder = 2;
  s.level = s.currLevel = 3;
  s.orderLines = 2;
  s.dayOrders = 4;
  s.stageDays = 50;
  return s;
}

// The change is applied to the running snapshot, so the steps of a case build on one another. The
// moves are what the player did in that step, and the checks need them to tell a purchase or a
// video from money that moved by itself.
struct Step {
  std::function<void(PlaySnapshot&)> change;
  std::vector<OrderPlayer::Move> moves = {};
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  const char* says;  // a part of the first fault told; "" for none
  // The shop cases start richer so that the price of 4000 can be paid: 5000 leaves 1000.
  int64_t money = 900;
};

// Found by GoogleTest through the argument's namespace, so that a failing case is shown by its
// name and not as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The order in play is won: counted, and its reward of 50 + 50 a line owed.
void Won(PlaySnapshot& s, int complete) {
  s.state = UISTATE::WIN;
  s.tempMoney = 50 + 50 * complete;
  s.tutorCount += 1;
  s.lastOrder += 1;
  s.pendingReward += s.tempMoney;
}
// The sum of money and pendingReward is the same before and after, so coins landing are neither
// income nor loss.
void Landed(PlaySnapshot& s) {
  s.money += s.pendingReward;
  s.pendingReward = 0;
}

class InvariantsTest : public ::testing::TestWithParam<Case> {};

TEST_P(InvariantsTest, TellWhatBrokeAndNothingElse) {
  PlayInvariants checks;
  PlaySnapshot s = OnTheMenu();
  s.money = GetParam().money;
  // The first step is the baseline the later ones are compared with, so the case's own start money
  // must be in place before it.
  checks.step(s, {});
  for (const Step& step : GetParam().steps) {
    step.change(s);
    // Time moves on after the change and before the check. In the blocker case the second step
    // adds 10 itself, so 11 pass between its two checks.
    s.gameTime += 1;
    checks.step(s, step.moves);
  }
  const std::string says = GetParam().says;
  if (says.empty()) {
    EXPECT_TRUE(checks.broken().empty()) << checks.broken().front();
  } else {
    ASSERT_FALSE(checks.broken().empty()) << "nothing told";
    // Only the first fault is compared, since one broken value can lead to further faults.
    EXPECT_NE(checks.broken().front().find(says), std::string::npos) << checks.broken().front();
  }
}

// Each faulty case bends as little as it can, so that the fault looked for is told first. The
// reward of 175 is set in tempMoney and pendingReward alike, leaving only its size wrong. The
// order paid twice lands 150 on 900 and adds 150 more, reaching 1200 where 1050 is due. The double
// debit takes 8000 from 9000, leaving 1000 where one price of 4000 would leave 5000.
const Case kCases[] = {
    {"an order won and paid",
     {{[](PlaySnapshot& s) { Won(s, 2); }}, {[](PlaySnapshot& s) { Landed(s); }}, {[](PlaySnapshot& s) { s.state = UISTATE::MENU; }}},
     ""},
    {"a video that pays what it offered",
     {{[](PlaySnapshot& s) { Won(s, 1); }},
      {[](PlaySnapshot& s) { s.pendingReward += 100; }, {{Kind::OrderVideo, 100}}},
      {[](PlaySnapshot& s) { Landed(s); }}},
     ""},
    {"an order paid twice",
     {{[](PlaySnapshot& s) { Won(s, 2); }}, {[](PlaySnapshot& s) { Landed(s); s.money += 150; }}},
     "but the rewards and purchases come to"},
    {"an order counted twice in one step",
     {{[](PlaySnapshot& s) { Won(s, 2); s.tutorCount += 1; }}},
     "an order counted twice"},
    {"a reward that is no sum of lines",
     {{[](PlaySnapshot& s) { Won(s, 2); s.tempMoney = 175; s.pendingReward = 175; }}},
     "not 50 plus 50 a complete line"},
    {"a skin bought at its price, owned",
     {{[](PlaySnapshot& s) { s.state = UISTATE::SHOP; }},
      {[](PlaySnapshot& s) { s.money -= 4000; s.totalSkin = 1; s.skinsOwned = 2; }, {{Kind::BuySkin, 4000}}}},
     "",
     5000},
    {"a purchase that grants no skin",
     {{[](PlaySnapshot& s) { s.state = UISTATE::SHOP; }},
      {[](PlaySnapshot& s) { s.money -= 4000; s.totalSkin = 1; }, {{Kind::BuySkin, 4000}}}},
     "not one more",
     5000},
    {"a purchase debited twice",
     {{[](PlaySnapshot& s) { s.state = UISTATE::SHOP; }},
      {[](PlaySnapshot& s) { s.money -= 8000; s.totalSkin = 1; s.skinsOwned = 2; }, {{Kind::BuySkin, 4000}}}},
     "the money is 1000",
     9000},
    {"a skin bought without a press of Buy",
     {{[](PlaySnapshot& s) { s.state = UISTATE::SHOP; }},
      {[](PlaySnapshot& s) { s.money -= 4000; s.totalSkin = 1; s.skinsOwned = 2; }}},
     "without a press of Buy",
     5000},
    {"CurrLevel raised without Continue",
     {{[](PlaySnapshot& s) { s.currLevel += 1; s.level += 1; }}},
     "without Continue on the day's result"},
    {"LastOrder jumping",
     {{[](PlaySnapshot& s) { s.lastOrder = 4; }}},
     "without an order won or the day's result"},
    {"Level changed in the middle of a day",
     {{[](PlaySnapshot& s) { s.level = 7; }}},
     "in the middle of a day"},
    {"the blocker left up",
     {{[](PlaySnapshot& s) { s.blockerUp = true; }}, {[](PlaySnapshot& s) { s.gameTime += 10; }}},
     "the input blocker has been up"},
    {"coins still owed back on the menu",
     {{[](PlaySnapshot& s) { Won(s, 2); }}, {[](PlaySnapshot& s) { s.state = UISTATE::MENU; }}},
     "coins still owed"},
};

INSTANTIATE_TEST_SUITE_P(Faults, InvariantsTest, ::testing::ValuesIn(kCases));

// The order owes 100 and the video promises another 100, but only the order's share lands. The
// snapshot, its gameTime included, then stays the same, so the wait is measured in steps. Exactly
// one fault may come of it, told once and not again at each later step.
TEST(Invariants, AVideoThatNeverPaysIsToldOnceItsStepsRunOut) {
  PlayInvariants checks;
  PlaySnapshot s = OnTheMenu();
  checks.step(s, {});
  Won(s, 1);
  checks.step(s, {{Kind::OrderVideo, 100}});
  Landed(s);
  for (int i = 0; i < MoneyLedger::kVideoPaysWithin; ++i) checks.step(s, {});
  ASSERT_EQ(checks.broken().size(), 1u);
  EXPECT_NE(checks.broken()[0].find("did not pay its 100"), std::string::npos) << checks.broken()[0];
}

}  // namespace

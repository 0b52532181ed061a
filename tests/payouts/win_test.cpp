// The win screen on the booted game: the grade of each line, the reward and the title, the
// offer, the coin flight's payments, and where Continue leads.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/user_data.h"
#include "engine/random.h"
#include "engine/render/rich_text.h"
#include "engine/render/sprites.h"
#include "templates/sprites/game_sprites.h"
#include "services/advertising_service.h"
#include "services/local_advertising.h"
#include "services/outside_services.h"
#include "testkit/order_end.h"
#include "tests/screens/screen_fixture.h"
#include "ui/ui_transition.h"
#include "ui/ui_win.h"

namespace {

struct Line {
  int32_t itemID, quantity, picked;
};

ItemData Wanted(int32_t itemID, int32_t quantity) { return {.itemID = itemID, .camID = 1, .quantity = quantity, .brandID = {}}; }

class WinTest : public ScreenTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(ui().win && controller<UIWin>(ui().win));
    // A second order, so that the day goes on after the one a test plays (unless it says).
    ASSERT_TRUE(setOrderLines(game(), std::vector<ItemData>{Wanted(101, 1)}, 1));
  }

  UIWin& win() { return *controller<UIWin>(ui().win); }
  LocalAdvertising& ads() { return static_cast<LocalAdvertising&>(advertisingService()); }

  // Plays the current order as these lines with these picks and finishes it; the win screen
  // shows with the doubled (false) or the tripled (true) offer.
  void WinOrder(const std::vector<Line>& lines, bool triple = false) {
    std::vector<ItemData> order;
    for (const Line& l : lines) order.push_back(Wanted(l.itemID, l.quantity));
    ASSERT_TRUE(setOrderLines(game(), order));
    for (size_t i = 0; i < lines.size(); ++i) pickProducts(scene(), game(), int(i % 5) + 1, lines[i].itemID, lines[i].picked);
    ShowWin(triple);
  }
  // Finishes the order as it stands; the screen shows with the offer asked for.
  void ShowWin(bool triple = false) {
    ASSERT_FALSE(ui().raycast->activeFlag());
    finishOrder(game());
    // The screen draws its offer on the frame it comes up.
    ASSERT_TRUE(SecondsUntil(3, [&] { return ui().raycast->activeFlag(); }));
    for (uint32_t seed = 1;; ++seed)
      if ((engine::Random(seed).value() > 0.5) == triple) {
        engine_.service<engine::Random>().seed(seed);
        break;
      }
    ASSERT_TRUE(SecondsUntil(1, [&] { return !ui().raycast->activeFlag(); }));
    ASSERT_EQ(ui().currState, UISTATE::WIN);
    ASSERT_EQ(win().Multiplier(), triple ? 3 : 2);
  }

  std::vector<std::string> RowTexts() {
    std::vector<std::string> rows;
    for (const auto& text : win().itemRequire)
      if (text->object().parent()->activeInScene()) rows.push_back(text->text);
    return rows;
  }
  std::vector<std::string> Marks() {
    std::vector<std::string> marks;
    for (size_t i = 0; i < RowTexts().size(); ++i) marks.push_back(win().itemDone[i]->sprite);
    return marks;
  }

  // The money after each coin lands, from the moment the payout starts.
  std::vector<int32_t> MoneyAsCoinsLand() {
    std::vector<int32_t> seen;
    for (int f = 0; f < 120; ++f) {
      frame(kFrame);
      if (seen.empty() ? game().Money() != start_ : game().Money() != seen.back()) seen.push_back(game().Money());
    }
    return seen;
  }

  // Presses the offer shown and watches the video to its end.
  void WatchVideo() {
    ads().setAvailable(true);
    Seconds(0.1);
    ASSERT_TRUE(Tap(&win().watchAds[size_t(win().Multiplier() - 2)]->object()));
    ASSERT_TRUE(SecondsUntil(1, [&] { return ads().showing(); }));
    ASSERT_TRUE(ads().endShow(AdShowCompletion::COMPLETED));
  }

  int32_t start_ = 0;
};

struct GradeCase {
  const char* name;
  std::vector<Line> lines;
  std::vector<std::string> rows, marks;
  int32_t reward;
  const char* title;
  int32_t matched;
};

TEST_F(WinTest, GradesEachLineAndPaysFiftyAndFiftyPerCompleteLine) {
  const GradeCase cases[] = {
      {"some short", {{101, 2, 2}, {401, 1, 0}, {901, 3, 5}}, {"2/2", "0/1", "5/3"}, {"tick", "cross", "tick"}, 150,
       "WELL DONE", 2},
      {"all complete", {{101, 1, 1}, {401, 2, 2}}, {"1/1", "2/2"}, {"tick", "tick"}, 150, "AWESOME", 2},
      {"none complete", {{101, 2, 1}, {401, 1, 0}}, {"1/2", "0/1"}, {"cross", "cross"}, 50, "DONT GIVE UP", 0},
      {"no lines", {}, {}, {}, 50, "DONT GIVE UP", 0},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t lines = game().TotalAllItem(), matched = game().ItemMatch(), earning = game().TotalEarning();
    const int32_t tutor = game().TutorCount();
    game().LastOrder(0);
    WinOrder(c.lines);
    EXPECT_EQ(RowTexts(), c.rows);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(game().TempMoney(), c.reward);
    EXPECT_EQ(win().reward->text, UIWin::kRewardLine + std::to_string(c.reward));
    EXPECT_EQ(win().rewardMultiplier->text, std::to_string(2 * c.reward));
    EXPECT_EQ(win().title->text, c.title);
    // Counted with the order, a second after the screen shows.
    Seconds(1.1);
    EXPECT_EQ(game().LastOrder(), 1);
    EXPECT_EQ(game().TotalAllItem(), lines + int32_t(c.lines.size()));
    EXPECT_EQ(game().ItemMatch(), matched + c.matched);
    EXPECT_EQ(game().TotalEarning(), earning + c.reward);
    EXPECT_EQ(game().TutorCount(), tutor + 1);
    for (int n = 1; n <= 5; ++n) game().PickList(n)->clear();
  }
}

TEST_F(WinTest, CountsProductsOfALineInEveryPickListAndIgnoresOthers) {
  std::vector<ItemData> order{Wanted(101, 3), Wanted(401, 1)};
  ASSERT_TRUE(setOrderLines(game(), order));
  pickProducts(scene(), game(), 1, 101, 1);
  pickProducts(scene(), game(), 4, 101, 2);  // a product put in another line's list still counts
  pickProducts(scene(), game(), 2, 777, 3);  // not in the order
  ShowWin();
  EXPECT_EQ(RowTexts(), (std::vector<std::string>{"3/3", "0/1"}));
}

TEST_F(WinTest, TheRewardLineShowsTheCoinAndTheAmountInGreen) {
  WinOrder({{101, 1, 1}});
  const std::vector<engine::RichRun> runs = engine::parseRichText(win().reward->text);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "REWARD: +");
  ASSERT_EQ(runs[1].kind, engine::RichRun::Kind::Sprite);
  ASSERT_TRUE(engine::findSprite(gameSprites(), runs[1].spriteIndex));
  EXPECT_EQ(engine::findSprite(gameSprites(), runs[1].spriteIndex)->name, "coin");
  EXPECT_EQ(runs[2].text, "100");
  EXPECT_EQ(runs[2].colour, engine::parseColour("#0AED40"));
}

// The offer shows what it pays: twice the reward on the doubled one, three times on the tripled.
TEST_F(WinTest, TheOfferShowsTheAmountItPays) {
  for (const bool triple : {false, true}) {
    SCOPED_TRACE(triple ? "tripled" : "doubled");
    game().LastOrder(0);
    WinOrder({{101, 2, 2}, {401, 1, 1}}, triple);
    EXPECT_TRUE(win().watchAds[triple ? 1 : 0]->object().activeInScene());
    EXPECT_FALSE(win().watchAds[triple ? 0 : 1]->object().activeInScene());
    EXPECT_EQ(win().rewardMultiplier->text, triple ? "450" : "300");
    Seconds(1.1);
    for (int n = 1; n <= 5; ++n) game().PickList(n)->clear();
  }
}

struct FlightCase {
  const char* name;
  std::vector<Line> lines;
  bool video, triple;
  std::vector<int32_t> gains;  // the money above the start after each coin
};
void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }


class WinFlightTest : public WinTest, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(WinFlightTest, SixCoinsPayTheRewardExactly) {
  const FlightCase& c = GetParam();
  WinOrder(c.lines, c.triple);
  Seconds(1.5);  // the order is counted, its reward owed
  start_ = game().Money();
  const int32_t reward = game().TempMoney() * (c.video ? win().Multiplier() : 1);
  EXPECT_EQ(game().PendingReward(), game().TempMoney());
  if (c.video)
    WatchVideo();
  else
    ASSERT_TRUE(Tap(&win().cont->object()));
  std::vector<int32_t> gains;
  for (int32_t m : MoneyAsCoinsLand()) gains.push_back(m - start_);
  EXPECT_EQ(gains, c.gains);
  EXPECT_EQ(game().Money(), start_ + reward);
  EXPECT_EQ(game().PendingReward(), 0);
  EXPECT_EQ(win().playerCoin->text, std::to_string(game().Money()));
}

INSTANTIATE_TEST_SUITE_P(Rewards, WinFlightTest,
                         ::testing::Values(FlightCase{"Continue50", {{101, 2, 0}}, false, false, {8, 16, 24, 32, 40, 50}},
                                           FlightCase{"Tripled150", {{101, 1, 1}, {401, 1, 1}}, true, true,
                                                      {75, 150, 225, 300, 375, 450}},
                                           FlightCase{"Doubled50", {}, true, false, {16, 32, 48, 64, 80, 100}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(WinTest, ContinueLeadsToTheResultAfterTheDaysLastOrderElseToTheMenu) {
  ASSERT_TRUE(controller<UITransition>(ui().transition));
  ASSERT_TRUE(setOrderLines(game(), std::vector<ItemData>{Wanted(101, 1)}, 0));
  ASSERT_TRUE(setOrderLines(game(), std::vector<ItemData>{Wanted(401, 1)}, 1));
  ASSERT_TRUE(setOrderLines(game(), std::nullopt, 2));
  game().LastOrder(0);
  ShowWin();
  ASSERT_TRUE(Tap(&win().cont->object()));
  ASSERT_TRUE(SecondsUntil(5, [&] { return ui().currState == UISTATE::MENU && !ui().transition->activeFlag(); }));
  EXPECT_EQ(game().LastOrder(), 1);
  EXPECT_FALSE(ui().result->activeFlag());

  ShowWin();
  ASSERT_TRUE(Tap(&win().cont->object()));
  ASSERT_TRUE(SecondsUntil(5, [&] { return ui().currState == UISTATE::RESULT; }));
  EXPECT_TRUE(ui().result->activeFlag());
  EXPECT_FALSE(ui().win->activeFlag());
}

}  // namespace

namespace {

// Continue or the video, pressed before or after the order is counted (a second after the
// screen shows): the stored record must at every moment be one a restart pays right from,
// the order counted with its whole reward owed or paid, or not counted with nothing owed.
struct PayoutCase {
  const char* name;
  double pressAt;  // seconds after the screen shows
  bool video;
};
void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }


class WinPayoutTest : public WinTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(WinPayoutTest, EveryStoredMomentHoldsTheRightTotalAndItIsPaidOnce) {
  const PayoutCase& c = GetParam();
  const UserData before = StoredRecord();
  const int32_t start = before.money;
  std::vector<std::pair<int32_t, int64_t>> moments;  // (orders done, money + owed) as stored
  int writes = StoredWrites();
  auto record = [&] {
    // A kill can fall between two writes: each step of the payout is one.
    EXPECT_LE(StoredWrites() - writes, 1);
    writes = StoredWrites();
    const UserData stored = StoredRecord();
    const std::pair<int32_t, int64_t> now{stored.lastOrder, int64_t{stored.money} + stored.pendingReward};
    if (moments.empty() || moments.back() != now) moments.push_back(now);
    // The day's counters go with the order.
    EXPECT_EQ(stored.totalItem - before.totalItem, 2 * (stored.lastOrder - before.lastOrder));
    EXPECT_EQ(stored.tutorCount - before.tutorCount, stored.lastOrder - before.lastOrder);
  };
  WinOrder({{101, 1, 1}, {401, 2, 1}}, true);
  const int32_t base = game().TempMoney();
  ASSERT_EQ(base, 100);
  for (double t = 0; t < c.pressAt; t += kFrame) record(), frame(kFrame);
  if (c.video) {
    ads().setAvailable(true);
    frame(kFrame);
    ASSERT_TRUE(Tap(&win().watchAds[1]->object()));
    record();
    ASSERT_TRUE(ads().endShow(AdShowCompletion::COMPLETED));
  } else {
    ASSERT_TRUE(Tap(&win().cont->object()));
  }
  for (int f = 0; f < 240; ++f) record(), frame(kFrame);

  const int64_t paid = c.video ? 3 * base : base;
  using Moment = std::pair<int32_t, int64_t>;
  std::vector<Moment> expected{{0, start}, {1, start + base}};
  if (c.video) expected.push_back({1, start + paid});
  if (c.pressAt < 1 && c.video) expected.erase(expected.begin() + 1);  // counted with the video's extra
  EXPECT_EQ(moments, expected);
  const UserData after = StoredRecord();
  EXPECT_EQ(after.money, start + paid);
  EXPECT_EQ(after.pendingReward, 0);
  EXPECT_EQ(after.lastOrder, 1);
  EXPECT_EQ(after.itemMatch, before.itemMatch + 1);
  EXPECT_EQ(after.totalEarning, before.totalEarning + base);
}

INSTANTIATE_TEST_SUITE_P(Moments, WinPayoutTest,
                         ::testing::Values(PayoutCase{"ContinueBeforeTheCount", 0.2, false},
                                           PayoutCase{"ContinueAfterTheCount", 2.0, false},
                                           PayoutCase{"VideoBeforeTheCount", 0.2, true},
                                           PayoutCase{"VideoAfterTheCount", 2.0, true}),
                         [](const auto& test) { return std::string(test.param.name); });

// Only the first payout of a showing pays: a video that ends after Continue, a second
// Continue, or a video report reaching a later showing pays nothing more.
TEST_F(WinTest, OneShowingPaysOnce) {
  ads().setAvailable(true);
  // Pays the order of one showing; `press` runs on the screen first.
  auto payOrder = [&](const std::function<void()>& press) {
    for (int n = 1; n <= 5; ++n) game().PickList(n)->clear();
    game().LastOrder(0);
    ui().RaycastTarget(false);  // as the screen change after the earlier payout would
    WinOrder({{101, 1, 1}}, true);
    Seconds(1.5);
    const int32_t start = game().Money();
    press();
    Seconds(3);
    EXPECT_EQ(game().Money(), start + 100);
    EXPECT_EQ(game().PendingReward(), 0);
  };
  auto askForVideo = [&] {
    ASSERT_TRUE(Tap(&win().watchAds[1]->object()));
    ASSERT_TRUE(SecondsUntil(1, [&] { return ads().showing(); }));
  };
  payOrder([&] {
    askForVideo();
    win().Continue();  // pressed while the video plays, twice
    win().Continue();
    ASSERT_TRUE(ads().endShow(AdShowCompletion::COMPLETED));
  });
  payOrder([&] {
    askForVideo();
    win().Continue();
  });
  payOrder([&] {
    // The video of the showing before ends now, unless it has run to its end meanwhile.
    if (ads().showing()) ads().endShow(AdShowCompletion::COMPLETED);
    Seconds(0.5);
    EXPECT_EQ(game().PendingReward(), 100);
    win().Continue();
  });
}

}  // namespace

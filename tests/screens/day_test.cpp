// A whole day played through the screens by input alone, as the game plays itself without a
// display: the menu, the order board, the picks, the drags, Pack, the win screen's Continue, for
// every order of the day, then the day's result and Continue into day 2.
#include <memory>
#include <utility>

#include "autoplay/order_player.h"
#include "data/user_data.h"
#include "engine/prefs/preference_codec.h"
#include "data/stage_manager.h"
#include "engine/app/driver.h"
#include "engine/app/script_source.h"
#include "testkit/recording_analytics.h"
#include "tests/screens/screen_fixture.h"

namespace {

class DayTest : public ScreenTest {
 protected:
  DayTest() {
    auto recorder = std::make_unique<RecordingAnalytics>();
    analytics = recorder.get();
    engine_.install<AnalyticsService>(std::move(recorder));
  }

  // The orders of the current day.
  int OrdersToday() {
    int n = 0;
    for (int k = 0; k < kOrdersPerDay; ++k) n += OrderPresent(StageManager::Instance()->data, game().Level(), k);
    return n;
  }

  // Lets `player` drive until it has nothing more to do; false if it stopped on a failure or
  // ran out of time.
  // Each frame is `frameSeconds` long.
  bool Play(OrderPlayer& player, double seconds = 600, double frameSeconds = kFrame) {
    engine::Driver driver(engine_, std::make_unique<engine::ScriptGenerator>([&player] { return player.next(); }),
                          [this](const nlohmann::ordered_json& answer) {
                            if (!answer.value("ok", true)) failedCommands.push_back(answer.dump());
                          });
    for (double t = 0; t < seconds && !driver.finished(); t += frameSeconds) {
      driver.beforeFrame(false);
      frame(frameSeconds);
      driver.afterFrame(frameSeconds);
    }
    return driver.finished() && player.failure().empty();
  }

  int Events(const std::string& name) const {
    int n = 0;
    for (const RecordedEvent& e : analytics->events) n += e.name == name;
    return n;
  }

  RecordingAnalytics* analytics = nullptr;
  std::vector<std::string> failedCommands;
};

TEST_F(DayTest, EveryOrderOfDayOneIsWonByTapsAndContinueStartsDayTwo) {
  ASSERT_TRUE(Boot());
  const int orders = OrdersToday();
  ASSERT_GE(orders, 1);
  const int moneyBefore = game().Money();

  OrderPlayer player(orders);
  ASSERT_TRUE(Play(player)) << player.failure();
  EXPECT_TRUE(failedCommands.empty()) << failedCommands.front();
  EXPECT_EQ(player.ordersPlayed(), orders);
  EXPECT_EQ(Events("level_start"), orders);
  EXPECT_EQ(Events("level_end"), orders);

  // Every line complete: 50 + 50 a line, once per order.
  int reward = 0;
  for (int k = 0; k < orders; ++k) reward += 50 + 50 * int(OrderLines(StageManager::Instance()->data, 1, k).size());
  EXPECT_EQ(game().Money(), moneyBefore + reward);
  EXPECT_EQ(game().PendingReward(), 0);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_EQ(game().CurrLevel(), 2);
  EXPECT_EQ(game().LastOrder(), 0);
  EXPECT_EQ(game().TotalEarning(), 0) << "the result screen cleared the day";
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

TEST_F(DayTest, ADayWithAMissedLineCanBeReplayedFromItsFirstOrder) {
  ASSERT_TRUE(Boot());
  const int orders = OrdersToday();
  const auto firstLines = OrderLines(StageManager::Instance()->data, 1, 0);
  ASSERT_GE(firstLines.size(), 2u) << "the day needs a line to miss and one to complete";
  const int moneyBefore = game().Money();

  bool first = true;  // only the day's very first pick goes wrong
  OrderPlayer player(orders, [&first] { return std::exchange(first, false); }, OrderPlayer::AfterDay::Retry);
  ASSERT_TRUE(Play(player)) << player.failure();
  EXPECT_TRUE(failedCommands.empty()) << failedCommands.front();
  EXPECT_EQ(game().CurrLevel(), 1) << "the same day again";
  EXPECT_EQ(game().LastOrder(), 0);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_LT(game().Money(), moneyBefore + 50 * orders + 50 * int(firstLines.size())) << "a line went unpaid";
  EXPECT_GT(game().Money(), moneyBefore) << "what was earned stays";
}

// A starved phone's browser draws a frame now and then: the win screen then opens over a few
// long frames, and a press on its Continue while it grows is let go where the button no longer
// is. The player presses only what has come to rest, and an order is still played to the menu.
struct SlowFrames {
  glm::ivec2 screen;    // pixels
  double frameSeconds;
};

class SlowFramesTest : public DayTest, public ::testing::WithParamInterface<SlowFrames> {};

TEST_P(SlowFramesTest, TheFirstOrderIsPlayedToTheMenu) {
  auto& screen = engine_.service<engine::Screen>();
  screen.width = GetParam().screen.x;
  screen.height = GetParam().screen.y;
  ASSERT_TRUE(Boot());
  const int moneyBefore = game().Money();
  OrderPlayer player(1);
  ASSERT_TRUE(Play(player, 120, GetParam().frameSeconds)) << player.failure() << "\n" << player.state();
  EXPECT_TRUE(failedCommands.empty()) << failedCommands.front();
  EXPECT_EQ(player.ordersPlayed(), 1);
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_GT(game().Money(), moneyBefore);
}

// The 16:9 screen at full speed, and a 412 x 915 phone at 2.625 pixels a point, at a starved
// browser's rates.
INSTANTIATE_TEST_SUITE_P(Rates, SlowFramesTest,
                         ::testing::Values(SlowFrames{{1080, 1920}, 1.0 / 60}, SlowFrames{{1080, 1920}, 1.0 / 8},
                                           SlowFrames{{1081, 2402}, 1.0 / 15}, SlowFrames{{1081, 2402}, 1.0 / 8},
                                           SlowFrames{{1081, 2402}, 1.0 / 5}, SlowFrames{{1081, 2402}, 1.0 / 3}));

// A record whose day has every order counted but whose result never showed (the game was killed,
// or went Home, between the last win and the result screen): the load settles the day as the
// result screen's own choice would, and the next order can be played.
struct UnshownDay {
  int itemMatch;      // lines complete on the day
  int dayAfterBoot;   // on to day 2 when a line was complete, day 1 again when none was
};

class UnshownDayTest : public DayTest, public ::testing::WithParamInterface<UnshownDay> {};

TEST_P(UnshownDayTest, IsSettledAtTheNextStartAndPlayGoesOn) {
  UserData record;
  record.money = 300;
  record.lastOrder = 1;  // day 1 has one order
  record.itemMatch = GetParam().itemMatch;
  record.totalItem = 2;
  record.totalEarning = 150;
  UseMemoryStore(engine::encodePreferences({{UserData::kKey, record.ToJson()}}));
  ASSERT_TRUE(Boot());
  ASSERT_FALSE(OrderPresent(StageManager::Instance()->data, 1, 1)) << "the case is built for a day of one order";

  EXPECT_EQ(game().CurrLevel(), GetParam().dayAfterBoot);
  EXPECT_EQ(game().LastOrder(), 0);
  EXPECT_EQ(game().TotalEarning(), 0);
  EXPECT_EQ(game().ItemMatch(), 0);
  EXPECT_EQ(game().Money(), 300) << "what was earned stays, nothing is paid again";
  EXPECT_FALSE(game().Order().lines().empty()) << "the next order is one the day has";

  OrderPlayer player(1);
  ASSERT_TRUE(Play(player)) << player.failure();
  EXPECT_EQ(player.ordersPlayed(), 1);
  EXPECT_GT(game().Money(), 300);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnshownDayTest,
                         ::testing::Values(UnshownDay{2, 2}, UnshownDay{1, 2}, UnshownDay{0, 1}));

}  // namespace

// A whole day played through the screens by input alone, as the game plays itself without a
// display: the menu, the order board, the picks, the drags, Pack, the win screen's Continue, for
// every order of the day, then the day's result and Continue into day 2.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "autoplay/order_player.h"
#include "autoplay/scene_reading.h"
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

  // Lets `player` drive until it has nothing more to do, in frames `frameSeconds` long; false if
  // it stopped on a failure or ran out of time. `given`, when set, turns each command of the
  // player into what reaches the game.
  using Given = std::function<std::optional<std::string>(std::optional<std::string>)>;
  bool Play(OrderPlayer& player, double seconds = 600, const Given& given = nullptr, double frameSeconds = kFrame) {
    engine::Driver driver(engine_,
                          std::make_unique<engine::ScriptGenerator>([&] {
                            std::optional<std::string> command = player.next();
                            return given ? given(std::move(command)) : command;
                          }),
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

// A press on the win screen's Continue can be lost (let go where the button no longer is, as
// it grows while the screen opens over a slow frame): the player presses again, a few times,
// then stops and says so rather than wait for ever.
struct LostPresses {
  int lost;     // of the presses on Continue, the first ones the screen never gets
  bool played;  // the order is played to the menu
};

class LostPressTest : public DayTest, public ::testing::WithParamInterface<LostPresses> {};

TEST_P(LostPressTest, ContinueIsPressedAgainAFewTimes) {
  ASSERT_TRUE(Boot());
  OrderPlayer player(1);
  int lost = 0;
  const bool played = Play(player, 120, [&](std::optional<std::string> command) {
    if (command && command->find("/Win/") != std::string::npos && command->ends_with("Continue") &&
        lost < GetParam().lost) {
      ++lost;
      return std::optional<std::string>("wait 0.02");  // the press never reached the screen
    }
    return command;
  });
  EXPECT_TRUE(failedCommands.empty()) << failedCommands.front();
  if (GetParam().played) {
    EXPECT_TRUE(played) << player.failure() << "\n" << player.state();
    EXPECT_EQ(ui().currState, UISTATE::MENU);
    EXPECT_EQ(player.ordersPlayed(), 1);
  } else {
    EXPECT_FALSE(played);
    EXPECT_EQ(player.failure(), "the win screen took none of 3 presses on Continue");
    EXPECT_EQ(ui().currState, UISTATE::WIN);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostPressTest,
                         ::testing::Values(LostPresses{1, true}, LostPresses{2, true},
                                           LostPresses{OrderPlayer::kPressTries, false}));

// A starved phone's browser makes 15 frames a second: the win screen's content grows over a few
// long ones as it opens, and a press on Continue made then is let go where the button no longer
// is. The player waits for the screen to come to rest, whenever in the opening it first looks.
class OpeningTest : public DayTest, public ::testing::WithParamInterface<double> {};

TEST_P(OpeningTest, ContinueIsPressedOnceTheWinScreenHasOpened) {
  auto& screen = engine_.service<engine::Screen>();
  screen.width = 1081;  // 412 x 915 points at 2.625 pixels a point
  screen.height = 2402;
  ASSERT_TRUE(Boot());
  OrderPlayer player(1);
  bool packed = false, shifted = false;
  int continues = 0;
  const bool played = Play(player, 120, [&](std::optional<std::string> command) {
    if (!command) return command;
    if (command->find("/Win/") != std::string::npos && command->ends_with("Continue")) ++continues;
    packed = packed || command->ends_with("/Pack");
    // The first look after Pack, longer by the case's share of a look: the win screen opens at
    // another moment of the player's looks.
    if (packed && !shifted && command->starts_with("wait 0.25")) {
      shifted = true;
      return std::optional<std::string>("wait " + std::to_string(0.25 + GetParam()));
    }
    return command;
  }, 1.0 / 15);
  ASSERT_TRUE(played) << player.failure() << "\n" << player.state();
  EXPECT_TRUE(failedCommands.empty()) << failedCommands.front();
  EXPECT_EQ(continues, 1) << "every press on Continue is taken";
}

INSTANTIATE_TEST_SUITE_P(Moments, OpeningTest, ::testing::Values(0.0, 0.05, 0.1, 0.15, 0.2));

// Drags that never carry a product over the box (the finger goes straight from the cart to the
// release): the player gives up after a few, saying so, instead of dragging until its step limit.
TEST_F(DayTest, DragsThatNeverReachTheBoxStopThePlayer) {
  ASSERT_TRUE(Boot());
  OrderPlayer player(1);
  int drags = 0;
  const bool played = Play(player, 120, [&](std::optional<std::string> command) {
    if (command && command->starts_with("press ")) ++drags;
    if (command && command->starts_with("move ")) return std::optional<std::string>("wait 0");
    return command;
  });
  EXPECT_FALSE(played);
  EXPECT_NE(player.failure().find("drags did not put the cart into the box"), std::string::npos) << player.failure();
  EXPECT_GT(drags, 1) << "a drag that fails is tried again";
  EXPECT_LE(size_t(drags), OrderPlayer::kDragTries * productsInCart(game()).size());
}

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

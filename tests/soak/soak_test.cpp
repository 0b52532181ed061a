// Days of play in one process, on the virtual clock, as the game plays itself with --autoplay:
// every invariant holds after every step (the money against its ledger, the day and order
// counters, the blocker, the log), and the scene and the heap keep their size from the second
// day to the fifth. Once with a player who makes no mistake, once with one who often does, so
// that the win screen's partial title and Retry on the day's result come up too. (An order with
// no complete line needs a wrong product in view for every line; the early days seldom offer
// one, so that title is left to the long runs.)
#include <memory>
#include <string>

#include "autoplay/autoplay_run.h"
#include "testkit/autoplay_session.h"
#include "testkit/recording_analytics.h"
#include "tests/screens/screen_fixture.h"

namespace {

constexpr int kDays = 5;

class SoakTest : public ScreenTest {
 protected:
  SoakTest() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = 540;  // the game's own window
    screen.height = 960;
    engine_.install<AnalyticsService>(std::make_unique<RecordingAnalytics>());
  }

  // Boots, plays `run` to its end and checks what every run must keep to: no failure, no
  // invariant broken, no driver command refused, and the fifth day no larger than the second.
  void PlayAndCheck(AutoplayRun& run) {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(playInProcess(engine_, run));
    std::string broken = run.failure();
    for (const std::string& what : run.broken()) broken += "\n" + what;
    EXPECT_TRUE(broken.empty()) << broken;
    EXPECT_FALSE(run.failedCommands());
    EXPECT_EQ(run.figures(engine_).days, kDays);
    const auto& days = run.invariants().growth().days();
    ASSERT_GE(days.size(), size_t(kDays));
    for (const std::string& what : DayGrowth::Compare(days[1], days[kDays - 1])) ADD_FAILURE() << "day 5: " << what;
  }
};

TEST_F(SoakTest, FiveCleanDaysKeepEveryInvariantAndTheirSize) {
  AutoplayRun run({.days = kDays, .mistakes = 0, .videos = 0.5, .seed = 7});
  PlayAndCheck(run);
  EXPECT_GT(run.figures(engine_).videos, 0) << "a video now and then";
  EXPECT_EQ(game().CurrLevel(), 1 + kDays) << "every clean day is left with Continue";
  EXPECT_EQ(run.seen().count("Retry"), 0u);
}

TEST_F(SoakTest, FiveDaysWithMistakesReachTheirTitlesAndRetryAndKeepEveryInvariant) {
  AutoplayRun run({.days = kDays, .mistakes = 0.5, .videos = 0.3, .seed = 1});
  PlayAndCheck(run);
  for (const char* title : {"AWESOME", "WELL DONE", "Retry", "Continue"})
    EXPECT_GT(run.seen().count(title), 0u) << title << " never came up";
}

}  // namespace

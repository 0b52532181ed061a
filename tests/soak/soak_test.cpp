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

  static std::string Broken(const AutoplayRun& run) {
    std::string all = run.failure();
    for (const std::string& what : run.broken()) all += "\n" + what;
    return all;
  }
};

TEST_F(SoakTest, FiveCleanDaysKeepEveryInvariantAndTheirSize) {
  ASSERT_TRUE(Boot());
  AutoplayRun run({.days = kDays, .mistakes = 0, .videos = 0.5, .seed = 7});
  ASSERT_TRUE(playInProcess(engine_, run));
  EXPECT_TRUE(run.failure().empty() && run.broken().empty()) << Broken(run);
  EXPECT_FALSE(run.failedCommands());
  const AutoplayRun::Figures played = run.figures(engine_);
  EXPECT_EQ(played.days, kDays);
  EXPECT_GT(played.videos, 0) << "a video now and then";
  EXPECT_EQ(game().CurrLevel(), 1 + kDays) << "every clean day is left with Continue";
  EXPECT_EQ(run.seen().count("Retry"), 0u);

  const auto& days = run.invariants().growth().days();
  ASSERT_GE(days.size(), size_t(kDays));
  EXPECT_TRUE(DayGrowth::Compare(days[1], days[kDays - 1]).empty())
      << "day 5 starts with " << days[kDays - 1].objects << " objects and " << days[kDays - 1].heapBytes
      << " heap bytes, day 2 with " << days[1].objects << " and " << days[1].heapBytes;
}

TEST_F(SoakTest, FiveDaysWithMistakesReachTheirTitlesAndRetryAndKeepEveryInvariant) {
  ASSERT_TRUE(Boot());
  AutoplayRun run({.days = kDays, .mistakes = 0.5, .videos = 0.3, .seed = 1});
  ASSERT_TRUE(playInProcess(engine_, run));
  EXPECT_TRUE(run.failure().empty() && run.broken().empty()) << Broken(run);
  EXPECT_FALSE(run.failedCommands());
  for (const char* title : {"AWESOME", "WELL DONE", "Retry", "Continue"})
    EXPECT_GT(run.seen().count(title), 0u) << title << " never came up";

  const auto& days = run.invariants().growth().days();
  ASSERT_GE(days.size(), size_t(kDays));
  EXPECT_TRUE(DayGrowth::Compare(days[1], days[kDays - 1]).empty());
}

}  // namespace

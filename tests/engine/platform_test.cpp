// The device services as the game sees them headless: vibration pulses recorded unless
// switched off, resolution requests applied or handed to the backend, and the application.
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/platform.h"
#include "tests/engine/fixture.h"

using PlatformTest = EngineTest;

TEST_F(PlatformTest, PulsesAreRecordedAndReachTheDeviceOnlyWhileSwitchedOn) {
  auto& vibration = engine_.service<engine::Vibration>();
  std::vector<int> felt;
  vibration.device = [&felt](int ms) { felt.push_back(ms); };
  vibration.pulse(25);
  vibration.enabled = false;
  // A pulse made while switched off is dropped, not kept for later: 40 appears in neither list
  // after enabled returns to true.
  vibration.pulse(40);
  vibration.enabled = true;
  vibration.pulse(0);   // nothing to feel
  vibration.pulse(-5);
  vibration.pulse(60);
  EXPECT_EQ(vibration.pulses(), (std::vector<int>{25, 60}));
  EXPECT_EQ(felt, (std::vector<int>{25, 60}));
}

TEST_F(PlatformTest, AResolutionRequestIsAppliedHeadlessOrHandedToTheBackend) {
  auto& screen = engine_.service<engine::Screen>();
  EXPECT_EQ(std::pair(screen.width, screen.height), std::pair(540, 960));
  screen.setResolution(270, 480, true);
  EXPECT_EQ(std::pair(screen.width, screen.height), std::pair(270, 480));
  EXPECT_TRUE(screen.fullscreen);
  // Each call has one bad side and asks for fullscreen off, so the checks below also show that a
  // refused request leaves the flag alone.
  screen.setResolution(0, 480, false);  // no such size: ignored
  screen.setResolution(270, -1, false);
  EXPECT_EQ(std::pair(screen.width, screen.height), std::pair(270, 480));
  EXPECT_TRUE(screen.fullscreen);

  std::vector<std::pair<int, int>> asked;
  // With this callback set, setResolution passes the size on and leaves width and height as they
  // were: 810 by 1755 is asked for while 270 by 480 stays.
  screen.onResolutionRequest = [&asked](int w, int h, bool) { asked.emplace_back(w, h); };
  screen.setResolution(810, 1755, true);
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{810, 1755}}));
  EXPECT_EQ(std::pair(screen.width, screen.height), std::pair(270, 480)) << "the backend decides";
}

TEST_F(PlatformTest, TheApplicationIsNotIOSAndRemembersAQuit) {
  auto& app = engine_.service<engine::Application>();
  EXPECT_FALSE(app.isIOS());
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
}

TEST_F(PlatformTest, EachSleepHandlerHearsEveryChangeOnceAndAFailingOneStopsNoOther) {
  auto& app = engine_.service<engine::Application>();
  std::vector<bool> heard;
  // The throwing handler is registered first, so the second one hears the changes only if the
  // exception is caught around each handler and the loop goes on.
  app.onSleepChange([](bool) { throw std::runtime_error("no sound device"); });
  app.onSleepChange([&heard](bool asleep) { heard.push_back(asleep); });
  app.setAsleep(false);  // awake already: no change
  app.setAsleep(true);
  app.setAsleep(true);
  EXPECT_TRUE(app.asleep());
  app.setAsleep(false);
  // Four calls make two changes: the first false and the repeated true match the state already
  // held, so only true and then false are heard.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_TRUE(engine::Log::contains("no sound device", engine::LogLevel::Error));
}

TEST_F(PlatformTest, TheLoadingShownOnlyMovesForwardAndStopsAtOne) {
  auto& app = engine_.service<engine::Application>();
  std::vector<float> shown;
  app.loadingShown = [&shown](float share) { shown.push_back(share); };
  // A share is shown only if it exceeds the last one: 0.2, the second 0.3 and -1 are dropped. 1.5
  // is cut to 1, so the closing 1.0 is no advance.
  for (float share : {0.1f, 0.3f, 0.2f, 0.3f, -1.0f, 0.9f, 1.5f, 1.0f}) app.reportLoading(share);
  EXPECT_EQ(shown, (std::vector<float>{0.1f, 0.3f, 0.9f, 1.0f}));
  EXPECT_EQ(app.loading(), 1.0f);
}

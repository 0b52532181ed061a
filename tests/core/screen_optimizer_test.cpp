#include "core/screen_optimizer.h"

#include <string>

#include "engine/platform.h"
#include "tests/core/fixture.h"

namespace {

using engine::ui::Text;

class ScreenOptimizerTest : public CoreTest {
 protected:
  ScreenOptimizerTest() {
    screen().width = 1080;
    screen().height = 2340;
    auto& obj = scene().create("Watchdog");
    optimizer = &obj.add<ScreenOptimizer>();
    optimizer->fpsText = &scene().create("fps", &obj).add<Text>();
    optimizer->avgFpsText = &scene().create("avg", &obj).add<Text>();
    optimizer->reso = &scene().create("reso", &obj).add<Text>();
    optimizer->resoAfter = &scene().create("after", &obj).add<Text>();
  }

  engine::Screen& screen() { return engine_.service<engine::Screen>(); }
  std::string size() const {
    auto& s = const_cast<ScreenOptimizerTest*>(this)->screen();
    return std::to_string(s.width) + "x" + std::to_string(s.height);
  }
  // `seconds` of frames at `rate` frames per second.
  void runAt(double rate, double seconds) { engine_.advance(seconds, rate); }

  ScreenOptimizer* optimizer = nullptr;
};

TEST_F(ScreenOptimizerTest, ShowsTheStartSizeAndTheRateWithoutEverChangingTheResolution) {
  frame();
  EXPECT_EQ(optimizer->reso->text, "Resolution\n1080x2340");
  // The smoothing starts from 0: the first reading is ten times the true rate.
  EXPECT_EQ(optimizer->fpsText->text, "FPS: 600");
  runAt(10.5, 20);
  EXPECT_EQ(optimizer->fpsText->text, "FPS: 11");  // settled, rounded up
  EXPECT_EQ(size(), "1080x2340");
  EXPECT_EQ(optimizer->resoAfter->text, "");
}

TEST_F(ScreenOptimizerTest, ScalesInProportionToTheSmoothedRateOnce) {
  // Rates just below a whole number, so the rounded-up rate is exact.
  const struct {
    double rate;
    const char* size;
  } cases[] = {
      {19.5, "720x1560"},   // 20 / 30
      {10.5, "432x936"},    // 11 / 30 is below the 0.4 floor
      {11.5, "432x936"},    // 12 / 30 is the floor itself
      {29.2, "1080x2340"},  // rounds up to 30
      {45, "1080x2340"},
  };
  for (const auto& c : cases) {
    screen().width = 1080;
    screen().height = 2340;
    auto& obj = scene().create("Watchdog " + std::to_string(c.rate));
    auto& watchdog = obj.add<ScreenOptimizer>();
    watchdog.resoAfter = &scene().create("after", &obj).add<Text>();
    runAt(c.rate, 10);  // settled and past the measuring time
    watchdog.CheckFPS();
    engine_.step(1 / c.rate);  // the measurement ends on its first frame
    EXPECT_EQ(size(), c.size) << c.rate;
    EXPECT_EQ(watchdog.resoAfter->text, std::string("ResoAfter\n") + c.size) << c.rate;
    scene().destroy(obj);
    frame();
  }
}

TEST_F(ScreenOptimizerTest, AMeasurementFromTheStartLastsThreeTimerSeconds) {
  optimizer->CheckFPS();
  // The timer runs double while measuring: three timer seconds are 1.5 s of frames.
  runAt(19.5, 1.4);
  EXPECT_EQ(size(), "1080x2340");
  EXPECT_EQ(optimizer->avgFpsText->text, "");
  runAt(19.5, 0.2);
  EXPECT_EQ(size(), "720x1560");
  const std::string avg = optimizer->avgFpsText->text;
  ASSERT_EQ(avg.rfind("AVGFPS:\n", 0), 0u) << avg;
  // The average includes the inflated first readings, so it lies above the rate.
  const std::string number = avg.substr(8);
  EXPECT_GT(std::stof(number), 19.5f) << avg;
  // The general format: no padding zeros after the point.
  EXPECT_TRUE(number.find('.') == std::string::npos || number.back() != '0') << avg;
}

TEST_F(ScreenOptimizerTest, OnlyTheFirstCheckCounts) {
  frame();
  optimizer->CheckFPS();
  optimizer->CheckFPS();
  runAt(19.5, 2);
  ASSERT_EQ(size(), "720x1560");
  screen().width = 1080;
  screen().height = 2340;
  optimizer->CheckFPS();
  runAt(10.5, 5);
  EXPECT_EQ(size(), "1080x2340");
}

TEST_F(ScreenOptimizerTest, EveryOrderStartAsksButOnlyTheFirstMeasures) {
  runAt(19.5, 4);
  ScreenOptimizer::StartMeasuring();
  engine_.step(1 / 19.5);
  EXPECT_EQ(size(), "720x1560");
  screen().width = 1080;
  screen().height = 2340;
  ScreenOptimizer::StartMeasuring();
  runAt(10.5, 5);
  EXPECT_EQ(size(), "1080x2340");

  scene().destroy(optimizer->object());
  frame();
  ScreenOptimizer::StartMeasuring();  // no watchdog in the scene: nothing to start
  frame();
}

TEST_F(ScreenOptimizerTest, FixedStepsAreFromTheStartSize) {
  frame();
  optimizer->ChangeResolution50();
  EXPECT_EQ(size(), "540x1170");
  EXPECT_EQ(optimizer->resoAfter->text, "ResoAfter\n540x1170\n50%");
  optimizer->ChangeResolutionTo75();
  EXPECT_EQ(size(), "810x1755");
  EXPECT_EQ(optimizer->resoAfter->text, "ResoAfter\n810x1755\n75%");
  optimizer->ChangeResolutionNormal();
  EXPECT_EQ(size(), "1080x2340");
  EXPECT_EQ(optimizer->resoAfter->text, "ResoAfter\n1080x2340\n100%");
}

TEST_F(ScreenOptimizerTest, ReportsWhatTheScreenSaysAfterTheRequest) {
  int requestedWidth = 0;
  screen().onResolutionRequest = [&](int w, int, bool) { requestedWidth = w; };
  frame();
  optimizer->ChangeResolution50();
  EXPECT_EQ(requestedWidth, 540);
  EXPECT_EQ(optimizer->resoAfter->text, "ResoAfter\n1080x2340\n50%");
}

TEST_F(ScreenOptimizerTest, WorksWithoutAnyLabel) {
  optimizer->fpsText.reset();
  optimizer->avgFpsText.reset();
  optimizer->reso.reset();
  optimizer->resoAfter.reset();
  optimizer->CheckFPS();
  runAt(10.5, 2);
  EXPECT_EQ(size(), "432x936");
  optimizer->ChangeResolutionTo75();
  EXPECT_EQ(size(), "810x1755");
}

TEST_F(ScreenOptimizerTest, AStoppedClockGivesNoRateToFailOn) {
  time().timeScale = 0;
  optimizer->CheckFPS();
  engine_.advance(5);
  EXPECT_EQ(size(), "1080x2340");
  EXPECT_EQ(optimizer->frameDelta, 0.f);
  time().timeScale = 1;
  runAt(10.5, 2);
  EXPECT_EQ(size(), "432x936");
}

}  // namespace

/*
 * Tests delayed actions scheduled through Chronos, on the game clock or the real-time clock, by
 * moving an engine forward by hand and checking what has run. Most tests schedule actions that
 * bump a shared counter, advance the engine by seconds or single frames, then compare the counter;
 * the rest read frame numbers or the order of log lines. Scheduling alone runs nothing: an action
 * fires only once the engine is stepped, so each expectation depends on the advance or frame call
 * before it.
 */
#include "core/chronos.h"

#include "engine/log.h"
#include "tests/core/fixture.h"

namespace {

class ChronosTest : public CoreTest {
 protected:
  // Every action made here bumps the same counter, so a test that schedules several learns how
  // many ran, not which ones.
  Chronos::Action count() {
    return [this] { ++fired; };
  }
  int fired = 0;
};

// Schedules a zero-delay action from its first frame hook.
struct ZeroDelayFromUpdate : engine::Cloneable<ZeroDelayFromUpdate> {
  // Zero stands for "not yet" in both fields, and a nonzero scheduledIn also keeps later frames
  // from scheduling again.
  uint64_t scheduledIn = 0;
  uint64_t firedIn = 0;
  void onFrame() override {
    if (scheduledIn != 0) return;
    scheduledIn = engine::clocks().frameNumber;
    Chronos::WaitOnSecond([this] { firedIn = engine::clocks().frameNumber; }, 0);
  }
};

struct Caller : engine::Cloneable<Caller> {};

TEST_F(ChronosTest, GameTimeWaitStandsStillAtTimeScaleZero) {
  time().timeScale = 0;
  Chronos::WaitOnSecond(count(), 1);
  engine_.advance(3);
  EXPECT_EQ(fired, 0);
  time().timeScale = 1;
  // The 3 s spent at scale zero must not count: 0.9 s falls short of the 1 s delay, and the next
  // 0.2 s brings the total to 1.1 s and passes it.
  engine_.advance(0.9);
  EXPECT_EQ(fired, 0);
  engine_.advance(0.2);
  EXPECT_EQ(fired, 1);
  // Two more seconds would show a wait that repeats instead of firing once.
  engine_.advance(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(ChronosTest, RealTimeWaitIgnoresTheTimeScale) {
  time().timeScale = 0;
  Chronos::WaitOnRealtimeSecond(count(), 1);
  engine_.advance(0.9);
  EXPECT_EQ(fired, 0);
  engine_.advance(0.2);
  EXPECT_EQ(fired, 1);
}

// Cancelling drops only the action of its handle, on either clock; a handle that has fired, or
// was cancelled already, cancels nothing more.
TEST_F(ChronosTest, ACancelledActionNeverRunsAndTheOthersDo) {
  Chronos::Handle game = Chronos::WaitOnSecond(count(), 0.5f);
  Chronos::Handle real = Chronos::WaitOnRealtimeSecond(count(), 0.5f);
  Chronos::Handle kept = Chronos::WaitOnSecond(count(), 0.5f);
  Chronos::Cancel(game);
  Chronos::Cancel(real);
  Chronos::Cancel(real);
  EXPECT_FALSE(game.running());
  engine_.advance(1);
  // All three were due at 0.5 s, so a count of 1 means both cancelled actions were dropped and the
  // third survived.
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(kept.running());
  Chronos::Cancel(kept);  // it has run: nothing happens
  Chronos::Handle none;
  Chronos::Cancel(none);
  EXPECT_EQ(fired, 1);
}

TEST_F(ChronosTest, ZeroDelayNeverRunsInsideTheCall) {
  Chronos::WaitOnSecond(count(), 0);
  Chronos::WaitOnRealtimeSecond(count(), 0);
  EXPECT_EQ(fired, 0);
  frame();
  EXPECT_EQ(fired, 2);
}

TEST_F(ChronosTest, ZeroDelayAskedForInAFrameHookFiresOnALaterFrame) {
  auto& probe = scene().create("probe").add<ZeroDelayFromUpdate>();
  frame();
  ASSERT_NE(probe.scheduledIn, 0u);
  EXPECT_EQ(probe.firedIn, 0u);
  frame();
  // If the hook schedules in frame N, the action has to run in N + 1, neither within the same
  // frame nor any later.
  EXPECT_EQ(probe.firedIn, probe.scheduledIn + 1);
}

TEST_F(ChronosTest, FirstFiringReportsInitDoneOnceBeforeTheAction) {
  Chronos::WaitOnSecond([] { engine::Log::info("first action"); }, 0.1f);
  Chronos::WaitOnSecond([] { engine::Log::info("second action"); }, 0.2f);
  EXPECT_EQ(logCount("Chronos usage detected!!"), 1u);
  EXPECT_LT(logIndex("Chronos usage detected!!"), logIndex("Chronos Init..."));
  EXPECT_EQ(logCount("Chronos Init Done!"), 0u);
  engine_.advance(0.5);
  EXPECT_EQ(logCount("Chronos Init Done!"), 1u);
  EXPECT_LT(logIndex("Chronos Init Done!"), logIndex("first action"));
  EXPECT_LT(logIndex("first action"), logIndex("second action"));
  EXPECT_EQ(logCount("Chronos usage detected!!"), 1u);
}

TEST_F(ChronosTest, OneHiddenUtilityObjectServesEveryCall) {
  Chronos::WaitOnSecond(count(), 1);
  Chronos::WaitOnRealtimeSecond(count(), 1);
  auto utility = Chronos::instance();
  ASSERT_TRUE(utility);
  EXPECT_EQ(utility->object().name(), "[UTILITY]Chronos");
  EXPECT_TRUE(utility->object().hidden);
  EXPECT_FALSE(utility->object().keepOnSceneLoad);
  EXPECT_EQ(scene().count<Chronos>(), 1u);
}

TEST_F(ChronosTest, ActionOutlivesTheCallersObject) {
  auto& caller = scene().create("caller").add<Caller>();
  Chronos::WaitOnSecond(count(), 0.5f);
  caller.object().setActive(false);
  scene().destroy(caller.object());
  engine_.advance(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(ChronosTest, ASecondUtilityRemovesItself) {
  Chronos::WaitOnSecond(count(), 1);
  auto first = Chronos::instance();
  auto& extra = scene().create("extra");
  extra.add<Chronos>();
  frame();
  EXPECT_EQ(scene().find("extra"), nullptr);
  EXPECT_EQ(Chronos::instance(), first);
  engine_.advance(1);
  EXPECT_EQ(fired, 1);
}

TEST_F(ChronosTest, AfterTheUtilityIsGoneTheNextCallMakesANewOne) {
  Chronos::WaitOnSecond(count(), 1);
  scene().destroy(Chronos::instance()->object());
  frame();
  EXPECT_FALSE(Chronos::instance());
  Chronos::WaitOnSecond(count(), 0.5f);
  ASSERT_TRUE(Chronos::instance());
  // Two seconds covers both the 1 s and the 0.5 s delay, so a surviving first action would make
  // the count 2.
  engine_.advance(2);
  EXPECT_EQ(fired, 1);  // the first action went with its utility object
  EXPECT_EQ(logCount("Chronos usage detected!!"), 2u);
}

TEST_F(ChronosTest, AFailingActionIsLoggedAndTheOthersStillRun) {
  Chronos::WaitOnSecond([] { throw std::out_of_range("no such line"); }, 0.1f);
  // It has the same delay as the throwing action, so both fall due together and the exception must
  // not stop this one.
  Chronos::WaitOnSecond(count(), 0.1f);
  engine_.advance(0.5);
  EXPECT_TRUE(engine::Log::contains("no such line", engine::LogLevel::Error));
  EXPECT_EQ(fired, 1);
}

TEST_F(ChronosTest, EachEngineStartsWithoutUtilityOrInitDone) {
  Chronos::WaitOnSecond(count(), 0);
  frame();
  {
    // While this second engine is in scope, Chronos::instance() must answer for it and not for the
    // outer engine, whose utility already exists.
    engine::Engine fresh;
    EXPECT_FALSE(Chronos::instance());
    Chronos::WaitOnSecond(count(), 0);
    fresh.step(1.0 / 60);
  }
  // One firing comes from each engine, as both actions bump the fixture's counter.
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(logCount("Chronos Init Done!"), 2u);
}

}  // namespace

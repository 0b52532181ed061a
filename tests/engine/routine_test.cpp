// Routines: waits, nesting, stopping and their order.
#include <string>
#include <vector>

#include "tests/engine/fixture.h"

namespace {

using engine::Routine;

// Holds one coroutine for each kind of wait. They report through log and wakeups, and wakeups adds
// up over all routines a test starts on the same runner.
struct Runner : engine::Cloneable<Runner> {
  std::vector<std::string> log;
  int wakeups = 0;

  Routine waitGame(double s) {
    co_await engine::waitSeconds(s);
    log.push_back("game");
  }
  Routine waitReal(double s) {
    co_await engine::waitRealSeconds(s);
    log.push_back("real");
  }
  Routine fixedSteps(int n) {
    for (int i = 0; i < n; ++i) {
      co_await engine::nextFixedStep();
      ++wakeups;
    }
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await engine::nextFrame();
      ++wakeups;
    }
  }
  // Does its first part right away and the rest a frame later, so the log shows how a nested
  // routine interleaves with its parent.
  Routine child(std::string tag) {
    log.push_back(tag + ".begin");
    co_await engine::nextFrame();
    log.push_back(tag + ".end");
  }
  Routine parent() {
    log.push_back("parent.begin");
    co_await child("a");
    co_await child("b");
    log.push_back("parent.end");
  }
  Routine failing() {
    co_await engine::nextFrame();
    // Thrown after a wait, so the failure comes up in a later pass of the engine and not inside
    // startRoutine.
    throw std::out_of_range("index 9 of 3");
  }
  Routine parentOfFailing() {
    co_await failing();
    log.push_back("not reached");
  }
  Routine waiter(engine::RoutineHandle other) {
    co_await other;
    log.push_back("other ended");
  }
  // The tag is taken by value so that it lives in the coroutine's own state. A reference would
  // dangle after the first wait, as the caller's temporary string is gone by then.
  Routine tagged(std::string tag) {
    for (;;) {
      co_await engine::nextFrame();
      log.push_back(tag);
    }
  }
};

class RoutineTest : public EngineTest {
 protected:
  // The base fixture is already built when this initializer runs, so scene() can be used here.
  Runner& runner = scene().create("runner").add<Runner>();
};

TEST_F(RoutineTest, GameTimeWaitsStopAtTimeScaleZeroRealTimeWaitsDoNot) {
  runner.startRoutine(runner.waitGame(1));
  runner.startRoutine(runner.waitReal(1));
  engine_.time().timeScale = 0;
  // Two seconds pass in real time but none in game time, so only the real wait of one second ends.
  engine_.advance(2);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"real"}));
  engine_.time().timeScale = 1;
  // Game time begins to count here: 0.9 s is short of the one second, and the next 0.2 s takes it
  // past.
  engine_.advance(0.9);
  EXPECT_EQ(runner.log.size(), 1u);
  engine_.advance(0.2);
  EXPECT_EQ(runner.log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesFiresOnTheSixtiethFrame) {
  runner.startRoutine(runner.waitGame(1));
  // Sixty rounded steps of 1/60 s need not add up to exactly 1, so this pins the wake-up to frame
  // 60, neither one early nor one late.
  engine_.frames(59);
  EXPECT_TRUE(runner.log.empty());
  engine_.frames(1);
  EXPECT_EQ(runner.log.size(), 1u);
}

TEST_F(RoutineTest, ZeroWaitRunsOnALaterFrame) {
  runner.startRoutine(runner.waitGame(0));
  // Even a wait of zero suspends, so nothing is logged inside startRoutine.
  EXPECT_TRUE(runner.log.empty());
  frame();
  EXPECT_EQ(runner.log.size(), 1u);
}

TEST_F(RoutineTest, FixedStepsFollowGameTime) {
  // Asks for far more steps than the test runs, so the routine is still waiting at each check.
  runner.startRoutine(runner.fixedSteps(1000));
  engine_.advance(1.0);  // 50 fixed steps of 0.02 s
  EXPECT_EQ(runner.wakeups, 50);
  EXPECT_EQ(engine_.time().fixedStepCount, 50u);
  engine_.time().timeScale = 0;
  engine_.advance(1.0);
  EXPECT_EQ(runner.wakeups, 50) << "no fixed steps while time stands still";
  engine_.time().timeScale = 2;
  // Half a second at double speed is one second of game time, which adds 50 steps to the first 50.
  engine_.advance(0.5);
  EXPECT_EQ(runner.wakeups, 100);
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
  runner.startRoutine(runner.parent());
  EXPECT_EQ(runner.log, (std::vector<std::string>{"parent.begin", "a.begin"})) << "runs to its first wait";
  // In the first frame a ends and b begins within the same pass; in the second b ends and the
  // parent finishes. Going from one child to the next costs no extra frame.
  frame();
  frame();
  EXPECT_EQ(runner.log, (std::vector<std::string>{"parent.begin", "a.begin", "a.end", "b.begin", "b.end",
                                                  "parent.end"}));
  EXPECT_EQ(engine_.routines().running(), 0u);
}

TEST_F(RoutineTest, AFailingStepIsLoggedAndEndsTheWholeRoutine) {
  runner.startRoutine(runner.parentOfFailing());
  frame();
  // A second frame gives the parent a chance to go on, which it must not do after its child
  // failed.
  frame();
  EXPECT_TRUE(engine::Log::contains("routine step failed on 'runner'", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("index 9 of 3", engine::LogLevel::Error));
  EXPECT_TRUE(runner.log.empty());
  EXPECT_EQ(engine_.routines().running(), 0u);
}

TEST_F(RoutineTest, WaitForAnotherRoutine) {
  auto first = runner.startRoutine(runner.frames(3));
  runner.startRoutine(runner.waiter(first));
  // The first routine wakes in frames 1, 2 and 3 and ends in the third, so two frames must leave
  // the waiter asleep.
  engine_.frames(2);
  EXPECT_TRUE(runner.log.empty());
  frame();
  EXPECT_FALSE(first.running());
  EXPECT_EQ(runner.log, (std::vector<std::string>{"other ended"})) << "in the pass where the other ended";
}

TEST_F(RoutineTest, StopAndDeactivationEndRoutines) {
  auto h = runner.startRoutine(runner.frames(100));
  frame();
  runner.stopRoutine(h);
  frame();
  // One wake-up before the stop and none in the frame after it.
  EXPECT_EQ(runner.wakeups, 1);
  EXPECT_FALSE(h.running());

  runner.startRoutine(runner.frames(100));
  runner.object().setActive(false);
  runner.object().setActive(true);
  engine_.frames(5);
  EXPECT_EQ(runner.wakeups, 1) << "deactivating the owner stops its routines";

  // Disabling the component is weaker than deactivating its object: routines can still start and
  // run, which brings the count from 1 to 1 + 2 = 3.
  runner.setEnabled(false);
  runner.startRoutine(runner.frames(2));
  engine_.frames(2);
  EXPECT_EQ(runner.wakeups, 3) << "a disabled component's routines go on";
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesItsRoutines) {
  runner.startRoutine(runner.frames(100));
  scene().destroy(runner.object());
  frame();
  EXPECT_EQ(engine_.routines().running(), 0u);
  // One more frame with the owner gone, in which a leftover routine would resume on a freed
  // component.
  frame();
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  runner.object().setActive(false);
  auto h = runner.startRoutine(runner.frames(1));
  // Refusal gives back a handle that is not running and logs an error; it does not throw.
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(engine::Log::contains("cannot start a routine", engine::LogLevel::Error));
}

TEST_F(RoutineTest, ResumeInStartOrder) {
  runner.startRoutine(runner.tagged("1"));
  runner.startRoutine(runner.tagged("2"));
  runner.startRoutine(runner.tagged("3"));
  frame();
  EXPECT_EQ(runner.log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(RoutineTest, RoutineOfKeepsItsLambdaAlive) {
  int hits = 0;
  // A lambda coroutine reads its captures from the lambda object, not from its own state. This
  // lambda is a temporary that ends with the statement, so routineOf has to keep it until the
  // routine is done.
  runner.startRoutine(engine::routineOf([&hits]() -> Routine {
    co_await engine::nextFrame();
    ++hits;
  }));
  frame();
  EXPECT_EQ(hits, 1);
}

}  // namespace

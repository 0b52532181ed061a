// The bookkeeping of the frame loop must never cost or repeat a hook or a wake-up: start
// hooks across removals from the hook list, onFrame hooks of every kind of class, fixed-step
// and owner bookkeeping of routines, and systems made while the systems run.
#include <string>
#include <vector>

#include "tests/engine/fixture.h"

namespace {

std::vector<std::string>* gCalls = nullptr;
void note(const std::string& what) {
  if (gCalls) gCalls->push_back(what);
}

struct Starter : engine::Cloneable<Starter> {
  explicit Starter(std::string name = "?") : id(std::move(name)) {}
  std::string id;
  void onBegin() override { note(id + ".begin"); }
};

// Update and onFixedStep reached in the ways a game class may declare them.
struct Screen : engine::Cloneable<Screen> {
  void onFrame() override { note("screen.frame"); }
};
struct Menu : engine::Cloneable<Menu, Screen> {};  // inherits its base's hook
struct Shop : engine::Cloneable<Shop, Screen> {
  void onFrame() override {
    Screen::onFrame();
    note("shop.frame");
  }
};
class Hidden : public engine::Cloneable<Hidden> {
 private:
  void onFixedStep() override { note("hidden.fixed"); }  // not reachable by name from outside
};
struct Direct : engine::Component {  // its own copy, no Cloneable
  std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Direct>(*this); }
  void onFrame() override { note("direct.frame"); }
};

// Both step hooks, noted by name.
struct Ticker : engine::Cloneable<Ticker> {
  explicit Ticker(std::string name = "?") : id(std::move(name)) {}
  std::string id;
  void onFrame() override { note(id + ".frame"); }
  void onFixedStep() override { note(id + ".fixed"); }
};

struct Waiter : engine::Cloneable<Waiter> {
  int fixedWakeUps = 0;
  int frameWakeUps = 0;
  engine::Routine fixedOnce() {
    co_await engine::nextFixedStep();
    ++fixedWakeUps;
  }
  engine::Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await engine::nextFrame();
      ++frameWakeUps;
    }
  }
};

// Systems that note their frame passes; the maker brings an earlier one to life in its own.
struct Early final : engine::System {
  int order() const override { return -500; }
  void onFrame() override { note("early.frame"); }
};
struct Later final : engine::System {
  int order() const override { return 500; }
  void onFrame() override { note("later.frame"); }
};
struct Maker final : engine::System {
  explicit Maker(engine::Engine& e) : engine(e) {}
  engine::Engine& engine;
  void onFrame() override {
    note("maker.frame");
    engine.service<Early>();
  }
  void onAfterFrame() override { note("maker.late"); }
};

class HookBookkeepingTest : public EngineTest {
 protected:
  HookBookkeepingTest() { gCalls = &calls; }
  ~HookBookkeepingTest() override { gCalls = nullptr; }
  std::vector<std::string> take() { return std::exchange(calls, {}); }
  void shortFrame() { engine_.step(0.001); }  // no fixed step
  void fixedStepFrame() { engine_.step(0.02); }  // exactly one
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(HookBookkeepingTest, StartRunsOnceAcrossDisablingAndDestructionOfOthers) {
  auto& a = scene().create("a");
  auto& b = scene().create("b");
  a.add<Starter>("a");
  b.add<Starter>("b");
  shortFrame();
  EXPECT_EQ(take(), (Calls{"a.begin", "b.begin"}));

  // Come alive, go before the onBegin hook, with holes squeezed out of the hook list between.
  auto& c = scene().create("c");
  c.add<Starter>("c");
  c.setActive(false);
  scene().destroy(a);
  shortFrame();
  EXPECT_EQ(take(), Calls{});

  auto& d = scene().create("d");
  d.add<Starter>("d");
  c.setActive(true);
  scene().destroy(b);
  shortFrame();
  EXPECT_EQ(take(), (Calls{"d.begin", "c.begin"}));

  c.setActive(false);
  c.setActive(true);
  shortFrame();
  EXPECT_EQ(take(), Calls{}) << "a started component does not start again when re-enabled";
}

TEST_F(HookBookkeepingTest, StepHooksReachEveryWayOfDeclaringThem) {
  scene().create("menu").add<Menu>();
  scene().create("shop").add<Shop>();
  scene().create("hidden").add<Hidden>();
  scene().create("direct").add<Direct>();
  auto& copy = scene().createInstance(*scene().find("shop"));
  copy.setName("copy");
  engine_.step(0.02);
  EXPECT_EQ(take(), (Calls{"hidden.fixed", "screen.frame", "screen.frame", "shop.frame", "direct.frame",
                           "screen.frame", "shop.frame"}));
}

TEST_F(HookBookkeepingTest, StepHooksKeepTheOrderOfComingAliveAcrossHolesAndReturns) {
  // Hook-less components between the hooked ones, so places in the hook list and in the list
  // of every live component differ, and shift when holes are squeezed out.
  auto& a = scene().create("a");
  a.add<Starter>("quiet");
  a.add<Ticker>("a");
  auto& b = scene().create("b");
  b.add<Ticker>("b");
  auto& c = scene().create("c");
  c.add<Starter>("quiet");
  c.add<Ticker>("c");
  fixedStepFrame();
  take();

  a.setActive(false);
  scene().destroy(b);
  fixedStepFrame();
  EXPECT_EQ(take(), (Calls{"b.fixed", "c.fixed", "b.frame", "c.frame"})) << "a destroyed component runs to the end of its frame";

  a.setActive(true);
  c.add<Ticker>("c2");
  fixedStepFrame();
  EXPECT_EQ(take(), (Calls{"c.fixed", "a.fixed", "c2.fixed", "c.frame", "a.frame", "c2.frame"}))
      << "a returning component comes after those that stayed";
  fixedStepFrame();
  EXPECT_EQ(take(), (Calls{"c.fixed", "a.fixed", "c2.fixed", "c.frame", "a.frame", "c2.frame"}));
}

TEST_F(HookBookkeepingTest, FixedStepWaitsResumeAfterStepsWithoutWaiters) {
  auto& w = scene().create("w").add<Waiter>();
  engine_.frames(3);  // fixed steps with nobody waiting on them

  auto stopped = w.startRoutine(w.fixedOnce());
  w.startRoutine(w.fixedOnce());
  w.stopRoutine(stopped);
  shortFrame();
  EXPECT_EQ(w.fixedWakeUps, 0);
  engine_.step(0.02);
  EXPECT_EQ(w.fixedWakeUps, 1) << "a stopped waiter must not hide a live one";

  engine_.time().timeScale = 0;
  w.startRoutine(w.fixedOnce());
  engine_.frames(10);
  EXPECT_EQ(w.fixedWakeUps, 1);
  engine_.time().timeScale = 1;
  engine_.step(0.02);
  EXPECT_EQ(w.fixedWakeUps, 2);
}

TEST_F(HookBookkeepingTest, DeactivationStopsRoutinesLeftAfterOthersEnded) {
  auto& w = scene().create("w").add<Waiter>();
  w.startRoutine(w.frames(1));
  w.startRoutine(w.frames(100));
  engine_.frames(2);
  EXPECT_EQ(w.frameWakeUps, 3);
  w.object().setActive(false);
  w.object().setActive(true);
  engine_.frames(3);
  EXPECT_EQ(w.frameWakeUps, 3);
  EXPECT_EQ(engine_.routines().running(), 0u);
}

TEST_F(HookBookkeepingTest, EndedRoutinesLetGoOfTheirStateAfterTheNextPass) {
  auto& w = scene().create("w").add<Waiter>();
  const auto once = w.startRoutine(w.frames(1));
  const auto stopped = w.startRoutine(w.frames(100));
  const auto going = w.startRoutine(w.frames(100));
  engine_.frames(2);
  EXPECT_TRUE(once.state().expired()) << "a routine that ran to its end";
  w.stopRoutine(stopped);  // outside any pass
  EXPECT_FALSE(stopped.state().expired());
  frame();
  EXPECT_TRUE(stopped.state().expired()) << "a stopped routine";
  EXPECT_FALSE(going.state().expired());
  EXPECT_EQ(w.frameWakeUps, 1 + 2 + 3);
}

TEST_F(HookBookkeepingTest, ASystemMadeWhileSystemsRunJoinsFromTheNextPass) {
  engine_.service<Maker>();
  engine_.service<Later>();
  frame();
  EXPECT_EQ(take(), (Calls{"maker.frame", "later.frame", "maker.late"})) << "no system runs twice";
  frame();
  EXPECT_EQ(take(), (Calls{"early.frame", "maker.frame", "later.frame", "maker.late"}));
}

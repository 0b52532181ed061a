// The lifecycle and frame order written down in engine/engine.h.
#include <string>
#include <vector>

#include "tests/engine/fixture.h"

namespace {

// Records lifecycle hooks as text and compares them with the expected order. Tracer components
// append "id.hook" entries through this pointer, which the fixture aims at its own trace while a
// test runs. Tests change objects, step the engine and call take(), which returns the entries
// since the last take(). The fixture's destructor resets the pointer before its trace and the base
// fixture go, so a hook that runs later writes nothing.
std::vector<std::string>* gTrace = nullptr;

struct Tracer : engine::Cloneable<Tracer> {
  explicit Tracer(std::string name = "?") : id(std::move(name)) {}
  std::string id;
  void note(const std::string& what) {
    if (gTrace) gTrace->push_back(id + "." + what);
  }
  void onCreate() override { note("created"); }
  void onActivate() override { note("enable"); }
  void onDeactivate() override { note("disable"); }
  void onBegin() override { note("begin"); }
  void onFrame() override { note("frame"); }
  void onFixedStep() override { note("fixed"); }
  void onDestroy() override { note("destroy"); }
};

class LifecycleTest : public EngineTest {
 protected:
  LifecycleTest() { gTrace = &trace; }
  ~LifecycleTest() override { gTrace = nullptr; }
  Tracer& tracer(engine::SceneObject& o, const std::string& id) { return o.add<Tracer>(id); }
  // Shorter than a fixed step, so only frame hooks run.
  void shortFrame() { engine_.step(0.001); }
  // Leaves the trace empty, so each expectation covers only what happened since the one before.
  std::vector<std::string> take() { return std::exchange(trace, {}); }
  std::vector<std::string> trace;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInTheWrittenOrder) {
  auto& parent = scene().create("parent");
  // Switched off before the components are added, since adding to an active object would run their
  // created and enable hooks at once.
  parent.setActive(false);
  auto& child = scene().create("child", &parent);
  tracer(parent, "p");
  tracer(child, "c");
  EXPECT_TRUE(take().empty()) << "nothing runs while inactive";

  parent.setActive(true);
  // Each component gets created and enable back to back, the parent's before the child's; the two
  // hooks are not run as separate passes over the tree.
  EXPECT_EQ(take(), (Trace{"p.created", "p.enable", "c.created", "c.enable"}));

  engine_.step(0.02);  // exactly one fixed step
  // All begin hooks come before the first fixed step, and all fixed steps before the frame hooks.
  EXPECT_EQ(take(), (Trace{"p.begin", "c.begin", "p.fixed", "c.fixed", "p.frame", "c.frame"}));

  parent.setActive(false);
  parent.setActive(true);
  EXPECT_EQ(take(), (Trace{"p.disable", "c.disable", "p.enable", "c.enable"})) << "created runs once";

  scene().destroy(parent);
  EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
  engine_.step(0.001);
  // Objects marked for destruction still get this frame's hooks. Then disable runs from parent to
  // child, but destroy from child to parent, so a parent outlives its children.
  EXPECT_EQ(take(), (Trace{"p.frame", "c.frame", "p.disable", "c.disable", "c.destroy", "p.destroy"}));
}

TEST_F(LifecycleTest, DestroyedObjectsAndComponentsReadAsEmpty) {
  auto& o = scene().create("o");
  auto& child = scene().create("child", &o);
  engine::Ref<engine::SceneObject> obj(o), kid(child);
  engine::Ref<Tracer> comp(tracer(child, "c"));
  scene().destroy(o);
  EXPECT_TRUE(obj && kid && comp) << "still there until the frame ends";
  frame();
  EXPECT_FALSE(obj);
  EXPECT_FALSE(kid);
  EXPECT_FALSE(comp);
  // Using an emptied reference throws instead of reaching into a freed component.
  EXPECT_THROW(comp->note("x"), engine::EmptyReference);
  EXPECT_EQ(scene().roots().size(), 0u);
}

TEST_F(LifecycleTest, RemovedComponentGoesAtTheEndOfTheFrame) {
  auto& o = scene().create("o");
  engine::Ref<Tracer> t(tracer(o, "t"));
  shortFrame();
  take();
  scene().destroy(*t);
  // Lookup hides the component at once, although its reference stays set and its hooks run until
  // the frame ends.
  EXPECT_EQ(o.get<Tracer>(), nullptr) << "a component being destroyed is not found";
  shortFrame();
  EXPECT_EQ(take(), (Trace{"t.frame", "t.disable", "t.destroy"}));
  EXPECT_FALSE(t);
  EXPECT_TRUE(o.components().empty());
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
  auto& t = tracer(scene().create("o"), "t");
  shortFrame();
  take();
  t.setEnabled(false);
  shortFrame();
  t.setEnabled(true);
  shortFrame();
  // No frame entry falls between disable and enable, and there is no second begin, since it
  // already ran in the first frame.
  EXPECT_EQ(take(), (Trace{"t.disable", "t.enable", "t.frame"}));
}

TEST_F(LifecycleTest, ComponentsMadeDuringAHookLoopJoinNextFrame) {
  struct Spawner : engine::Cloneable<Spawner> {
    void onFrame() override {
      // Adds a single Tracer, as the hook runs again in the second frame.
      if (!done) {
        done = true;
        object().add<Tracer>("late");
      }
    }
    bool done = false;
  };
  scene().create("o").add<Spawner>();
  shortFrame();
  // created and enable run inside add(), but begin and frame wait for the next frame, so the
  // running hook loop does not pick up the newcomer.
  EXPECT_EQ(take(), (Trace{"late.created", "late.enable"}));
  shortFrame();
  EXPECT_EQ(take(), (Trace{"late.begin", "late.frame"}));
}

TEST_F(LifecycleTest, AFailingHookIsLoggedWithItsObjectAndTheFrameGoesOn) {
  struct Faulty : engine::Cloneable<Faulty> {
    engine::Ref<engine::SceneObject> target;  // never set
    // The empty reference throws, which makes the hook fail in every frame.
    void onFrame() override { target->setActive(false); }
  };
  auto& bad = scene().create("Broken");
  bad.add<Faulty>();
  // Made after the broken object, so its frame hook comes later in the same loop and shows that
  // the loop went on.
  tracer(scene().create("fine"), "ok");
  shortFrame();
  EXPECT_TRUE(engine::Log::contains("onFrame failed on 'Broken'", engine::LogLevel::Error));
  EXPECT_EQ(take(), (Trace{"ok.created", "ok.enable", "ok.begin", "ok.frame"}));
}

TEST_F(LifecycleTest, FindFirstAndCountSeeOnlyActiveEnabledComponents) {
  auto& a = scene().create("a");
  auto& b = scene().create("b");
  auto& c = scene().create("c", &b);
  tracer(a, "a");
  auto& tc = tracer(c, "c");
  EXPECT_EQ(scene().count<Tracer>(), 2u);
  a.setActive(false);
  // a was made first, so it would be the result if inactive objects counted.
  EXPECT_EQ(scene().findFirst<Tracer>(), &tc);
  tc.setEnabled(false);
  EXPECT_EQ(scene().findFirst<Tracer>(), nullptr);
  EXPECT_EQ(scene().count<Tracer>(), 0u);
}

TEST_F(LifecycleTest, LoadFreshKeepsOnlySurvivors) {
  auto& keep = scene().create("keep");
  // The flag has to be set before loadFresh(), which decides by it which objects stay.
  keep.keepOnSceneLoad = true;
  scene().create("drop");
  scene().loadFresh();
  frame();
  ASSERT_EQ(scene().roots().size(), 1u);
  EXPECT_EQ(scene().roots()[0]->name(), "keep");
}

}  // namespace

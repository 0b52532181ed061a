/*
 * Checks how a manager kind finds, makes and gives up its single instance. Instance() first looks
 * for an active, enabled one in the scene and makes a named object when there is none; later calls
 * return the same one. Once that manager is destroyed the kind counts as shut down and answers
 * with null. This state is held per kind and per engine, so the tests can share manager classes
 * while each starts on a fresh engine.
 */
#include "core/singleton_component.h"

#include "tests/core/fixture.h"

// Managers of the tests' own; real manager names would clash with the game's classes.
class TestAudioManager : public SingletonComponent<TestAudioManager> {};
class TestGameManager : public SingletonComponent<TestGameManager> {};

// Asks for itself while it is being made, as a manager's boot hook may.
class SelfSeekingManager : public SingletonComponent<SelfSeekingManager> {
 public:
  void onActivate() override {
    // Runs while the outer Instance() call is still making this object. The inner call has to find
    // the half-made manager; otherwise it would make another, whose hook would ask again.
    auto self = Instance();
    seenSelf = self.get() == this;
    seenName = object().name();
  }
  bool seenSelf = false;
  std::string seenName;
};

namespace {

using SingletonTest = CoreTest;

TEST_F(SingletonTest, MakesOneSurvivingManagerWhenTheSceneHasNone) {
  auto first = TestAudioManager::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->object().name(), "(singleton) TestAudioManager");
  EXPECT_TRUE(first->object().keepOnSceneLoad);
  EXPECT_EQ(TestAudioManager::Instance(), first);
  EXPECT_EQ(scene().roots().size(), 1u);

  // The object is marked to be kept, so it must outlive the change of scene, and the reference
  // taken before must still be valid.
  scene().loadFresh();
  frame();
  EXPECT_TRUE(first);
  EXPECT_EQ(TestAudioManager::Instance(), first);
}

TEST_F(SingletonTest, UsesTheOneInTheSceneUnmarked) {
  auto& placed = scene().create("Managers").add<TestGameManager>();
  EXPECT_EQ(TestGameManager::Instance().get(), &placed);
  // A single placed manager is left unmarked and so belongs to its scene; only one that was made,
  // or picked from several, is marked to be kept.
  EXPECT_FALSE(placed.object().keepOnSceneLoad);
  EXPECT_EQ(scene().roots().size(), 1u);
}

TEST_F(SingletonTest, OfTwoInTheSceneMarksTheFirstAndLeavesTheOther) {
  auto& first = scene().create("A").add<TestGameManager>();
  auto& second = scene().create("B").add<TestGameManager>();
  EXPECT_EQ(TestGameManager::Instance().get(), &first);
  EXPECT_TRUE(first.object().keepOnSceneLoad);
  EXPECT_FALSE(second.object().keepOnSceneLoad);
  EXPECT_EQ(scene().roots().size(), 2u);
  // The extra manager is still there a frame later, which shows that no delayed destruction was
  // queued for it.
  frame();
  EXPECT_EQ(scene().count<TestGameManager>(), 2u);
}

TEST_F(SingletonTest, IgnoresInactiveAndDisabledOnes) {
  scene().create("Off").setActive(false);
  scene().find("Off")->add<TestGameManager>();
  scene().create("Disabled").add<TestGameManager>().setEnabled(false);
  auto found = TestGameManager::Instance();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->object().name(), "(singleton) TestGameManager");
}

TEST_F(SingletonTest, ForgetsAManagerWhoseObjectIsGoneOnlyByShuttingDown) {
  auto manager = TestAudioManager::Instance();
  scene().destroy(manager->object());
  frame();
  EXPECT_FALSE(manager);
  EXPECT_FALSE(TestAudioManager::Instance());
  // Even a new manager placed in the scene does not bring the kind back within this engine.
  scene().create("Late").add<TestAudioManager>();
  EXPECT_FALSE(TestAudioManager::Instance());
  // The shutdown flag is per kind.
  EXPECT_TRUE(TestGameManager::Instance());
}

TEST_F(SingletonTest, DestroyingOnlyTheComponentAlsoShutsTheKindDown) {
  auto& placed = scene().create("Managers").add<TestGameManager>();
  scene().destroy(placed);
  frame();
  EXPECT_FALSE(TestGameManager::Instance());
}

TEST_F(SingletonTest, EachEngineStartsWithoutInstanceOrShutdown) {
  auto outer = TestAudioManager::Instance();
  scene().destroy(outer->object());
  frame();
  ASSERT_FALSE(TestAudioManager::Instance());
  {
    // While this second engine lives, Instance() works on its scene and ignores the outer
    // shutdown. When the block ends, the outer engine's state applies again.
    engine::Engine fresh;
    auto inner = TestAudioManager::Instance();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->object().scene(), &fresh.scene());
  }
  EXPECT_FALSE(TestAudioManager::Instance());
}

TEST_F(SingletonTest, AManagerBeingMadeCanReachItselfByName) {
  auto made = SelfSeekingManager::Instance();
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->seenSelf);
  EXPECT_EQ(made->seenName, "(singleton) SelfSeekingManager");
  EXPECT_EQ(scene().count<SelfSeekingManager>(), 1u);
}

TEST_F(SingletonTest, CopiesOfAManagerAreManagersOfTheSameKind) {
  auto& placed = scene().create("Managers").add<TestGameManager>();
  // The copy makes two of a kind, so the first Instance() call takes the path for several and
  // marks the original.
  auto& copy = scene().createInstance(placed.object());
  EXPECT_NE(copy.get<TestGameManager>(), nullptr);
  EXPECT_EQ(TestGameManager::Instance().get(), &placed);
  EXPECT_TRUE(placed.object().keepOnSceneLoad);
}

}  // namespace

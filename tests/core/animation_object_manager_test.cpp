/*
 * Checks the Shrinked and Growth scale animations on a scene object, stepping engine time and
 * reading scale, active flag and completion count at the turning points. Both animations overshoot
 * to 1.1 times the scale before heading for their end value. Shrinked ends by switching the object
 * off, Growth begins by switching it on. With the bool argument set, the children are animated in
 * place of the container, yet the action still runs once.
 */
#include "core/animation_object_manager.h"

#include "engine/scene_object.h"
#include "tests/core/fixture.h"

namespace {

using engine::Vec3;

class AnimationObjectManagerTest : public CoreTest {
 protected:
  AnimationObjectManagerTest() : target(scene().create("Badge")) {}

  // Captures the fixture, so the action adds to the counter the test reads afterwards.
  AnimationObjectManager::Action count() {
    return [this] { ++completed; };
  }
  static void expectScale(const engine::SceneObject& o, float s) {
    const Vec3 at = o.transform().localScale();
    EXPECT_NEAR(at.x, s, 1e-4f) << o.name();
    EXPECT_NEAR(at.y, s, 1e-4f) << o.name();
    EXPECT_NEAR(at.z, s, 1e-4f) << o.name();
  }
  engine::SceneObject& addChildren(int n) {
    for (int i = 0; i < n; ++i) scene().create("Child" + std::to_string(i), &target);
    return target;
  }

  engine::SceneObject& target;
  int completed = 0;
};

TEST_F(AnimationObjectManagerTest, ShrinkedOvershootsThenVanishesAndSwitchesOff) {
  // For a duration of 0.4 the overshoot peaks at 0.2, half the duration, and the object has
  // vanished by 0.6.
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, false, count());
  engine_.advance(0.2);
  expectScale(target, 1.1f);
  EXPECT_TRUE(target.activeFlag());
  EXPECT_EQ(completed, 0);
  engine_.advance(0.4);
  expectScale(target, 0.f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(target.activeFlag());
  // More time shows that the action does not repeat.
  engine_.advance(1);
  EXPECT_EQ(completed, 1);
}

// With nothing to shrink, the call neither runs the action nor switches the object off.
TEST_F(AnimationObjectManagerTest, ShrinkedAtZeroScaleDoesNothing) {
  target.transform().setLocalScale(Vec3(0.f));
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, false, count());
  engine_.advance(1);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(target.activeFlag());
}

TEST_F(AnimationObjectManagerTest, GrowthSwitchesOnFromNothingOvershootsAndSettles) {
  target.setActive(false);
  AnimationObjectManager::Growth(target.transform(), Vec3(1.f), 0.5f, false, count());
  EXPECT_TRUE(target.activeFlag());
  // Growth sets the scale to zero within the call, before a frame runs, so the object does not
  // flash up at its old size.
  expectScale(target, 0.f);
  engine_.advance(0.5);
  expectScale(target, 1.1f);
  EXPECT_EQ(completed, 0);
  engine_.advance(0.5);
  expectScale(target, 1.f);
  EXPECT_EQ(completed, 1);
}

// Switching on comes before the check for work to do, so the object ends active although the
// action is not called.
TEST_F(AnimationObjectManagerTest, GrowthToNothingFromNothingDoesNothingButSwitchOn) {
  target.setActive(false);
  target.transform().setLocalScale(Vec3(0.f));
  AnimationObjectManager::Growth(target.transform(), Vec3(0.f), 0.5f, false, count());
  engine_.advance(2);
  EXPECT_TRUE(target.activeFlag());
  EXPECT_EQ(completed, 0);
}

TEST_F(AnimationObjectManagerTest, GrowthAbandonsAShrinkedUnderWay) {
  int shrinkDone = 0;
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, false, [&] { ++shrinkDone; });
  // At 0.3 the shrink is past its peak. Left running, it would pull against the new scale, count
  // its own completion and switch the object off.
  engine_.advance(0.3);
  AnimationObjectManager::Growth(target.transform(), Vec3(2.f), 0.2f, false, count());
  engine_.advance(1);
  EXPECT_TRUE(target.activeFlag());
  expectScale(target, 2.f);
  EXPECT_EQ(shrinkDone, 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimationObjectManagerTest, ShrinkedOnParentCompletesOnceAndSwitchesTheContainerOff) {
  addChildren(3);
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, true, count());
  engine_.advance(0.2);
  expectScale(target, 1.f);  // the container itself is not animated
  for (const auto& child : target.children()) expectScale(*child, 1.1f);
  engine_.advance(0.4);
  // Three children finish, but the action is tied to one of them, so the count is 1.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(target.activeFlag());
  for (const auto& child : target.children()) {
    expectScale(*child, 0.f);
    EXPECT_FALSE(child->activeFlag()) << child->name();
  }
}

TEST_F(AnimationObjectManagerTest, ShrinkedOnParentSkipsHiddenAndVanishedChildren) {
  addChildren(3);
  // Child 0 is already at zero and child 1 is inactive, which leaves child 2 as the one to
  // animate.
  target.child(0).transform().setLocalScale(Vec3(0.f));
  target.child(1).setActive(false);
  int fromFirstAnimated = 0;
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, true, [&] {
    // Only the last child is animated, so it carries the action.
    fromFirstAnimated = target.child(2).activeFlag() ? 1 : -1;
    ++completed;
  });
  engine_.advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(fromFirstAnimated, 1);  // called before its object is switched off
  expectScale(target.child(1), 1.f);
  EXPECT_FALSE(target.activeFlag());
}

// The action and the switching off of the container both hang on an animated child; without one,
// neither happens.
TEST_F(AnimationObjectManagerTest, ShrinkedOnParentWithNoChildToAnimateNeverCompletes) {
  addChildren(1);
  target.child(0).transform().setLocalScale(Vec3(0.f));
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, true, count());
  engine_.advance(1);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(target.activeFlag());
}

TEST_F(AnimationObjectManagerTest, GrowthOnParentGrowsEachChildBackToItsOwnScale) {
  addChildren(2);
  target.child(1).transform().setLocalScale(Vec3(2.f));
  // The goal of 5 must have no effect here: children return to their own scales of 1 and 2,
  // peaking at 1.1 and 2.2, and the container stays at 1.
  AnimationObjectManager::Growth(target.transform(), Vec3(5.f), 0.5f, true, count());
  expectScale(target.child(0), 0.f);
  engine_.advance(0.5);
  expectScale(target.child(0), 1.1f);
  expectScale(target.child(1), 2.2f);
  engine_.advance(0.5);
  expectScale(target.child(0), 1.f);
  expectScale(target.child(1), 2.f);
  expectScale(target, 1.f);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimationObjectManagerTest, AnObjectDestroyedMidwayEndsQuietly) {
  AnimationObjectManager::Shrinked(target.transform(), 0.4f, false, count());
  // Still in the opening swell. Destroying the object must drop the action rather than run it
  // early.
  engine_.advance(0.1);
  scene().destroy(target);
  engine_.advance(1);
  EXPECT_EQ(completed, 0);
}

}  // namespace

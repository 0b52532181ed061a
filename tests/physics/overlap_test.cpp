// The exact overlap tests that trigger contacts use, checked against Bullet's own narrow
// phase on random poses, plus the cases where exactness matters most.
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/overlap.h"

using engine::LeafOverlaps;

namespace {

// A collision object that owns its shape.
struct Body {
  // Bullet keeps plain pointers to shapes and frees none of them, so the shape is owned here. It
  // is declared before the object and so outlives it on destruction; `children` holds the parts of
  // a compound, which does not own them either.
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  btCollisionObject object;

  Body(std::unique_ptr<btCollisionShape> s, const btTransform& pose) : shape(std::move(s)) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
  }
};

btTransform pose(btVector3 at, btQuaternion q = btQuaternion::getIdentity()) { return btTransform(q, at); }

std::unique_ptr<btCollisionShape> boxShape(btVector3 half) { return std::make_unique<btBoxShape>(half); }
std::unique_ptr<btCollisionShape> sphereShape(btScalar r) { return std::make_unique<btSphereShape>(r); }

// Bullet's answer, from the narrow phase a world runs: the deepest contact point between
// the two, +infinity when there is none.
class Oracle {
 public:
  btScalar distance(btCollisionObject& a, btCollisionObject& b) {
    // Only the two objects asked about are in the world during a call, so each manifold found
    // below belongs to them.
    world_.addCollisionObject(&a);
    world_.addCollisionObject(&b);
    world_.performDiscreteCollisionDetection();
    btScalar deepest = INFINITY;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      for (int j = 0; j < m->getNumContacts(); ++j) deepest = std::min(deepest, m->getContactPoint(j).getDistance());
    }
    // Taking them out again also drops their contacts, and the world must not keep pointers to
    // bodies that end before it does.
    world_.removeCollisionObject(&a);
    world_.removeCollisionObject(&b);
    return deepest;
  }

 private:
  // The later parts are handed pointers to those above them, so this order of declaration matters.
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_{&dispatcher_, &broadphase_, &config_};
};

}  // namespace

TEST(LeafOverlapsTest, AgreesWithBulletsNarrowPhaseOnRandomBoxesAndSpheres) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1, 1), size(0.1f, 1.2f);
  auto rotation = [&] {
    // Every third pose unrotated: aligned boxes take a shorter path that must agree too.
    if (random() % 3 == 0) return btQuaternion::getIdentity();
    btQuaternion q(unit(random), unit(random), unit(random), unit(random));
    return q.length2() > 1e-4f ? q.normalized() : btQuaternion::getIdentity();
  };
  auto shape = [&]() -> std::unique_ptr<btCollisionShape> {
    if (random() % 3 == 0) return sphereShape(size(random));
    return boxShape({size(random), size(random), size(random)});
  };
  Oracle oracle;
  LeafOverlaps overlaps;
  int overlapping = 0, apart = 0;
  for (int i = 0; i < 3000; ++i) {
    Body a(shape(), pose({0, 0, 0}, rotation()));
    Body b(shape(), pose({2 * unit(random), 2 * unit(random), 2 * unit(random)}, rotation()));
    const btScalar d = oracle.distance(a.object, b.object);
    if (std::abs(d) < 2e-3f) continue;  // too close to call for either side's rounding
    // The result tells whether this kind of pair is handled at all; whether the two overlap is
    // told by pairs() being empty or not.
    ASSERT_TRUE(overlaps.find(a.object, b.object));
    const bool expected = d < 0;
    EXPECT_EQ(!overlaps.pairs().empty(), expected) << "case " << i << ", distance " << d;
    (expected ? overlapping : apart)++;
  }
  // Agreement would mean little if nearly all pairs fell on one side, so both outcomes need a fair
  // share of the 3000.
  EXPECT_GT(overlapping, 300);
  EXPECT_GT(apart, 300);
}

TEST(LeafOverlapsTest, EdgeCases) {
  // A cube of half size 0.5 turned by 45° reaches s, about 0.707, from its centre.
  const btScalar s = std::sqrt(0.5f);
  const btQuaternion quarterY(btVector3(0, 1, 0), SIMD_PI / 4);  // 45° about y
  // Two cubes standing on edges that cross: only the axis across both edges parts them.
  const btQuaternion ridgeAlongZ(btVector3(0, 0, 1), SIMD_PI / 4), ridgeAlongX(btVector3(1, 0, 0), SIMD_PI / 4);
  struct Case {
    const char* what;
    btVector3 halfA;  // x < 0: a sphere of radius -x
    btTransform poseA;
    btVector3 halfB;
    btTransform poseB;
    bool overlap;
  };
  // Many of the places lie just to one side of contact. A turned corner at 1 + s + 0.01 ends at x
  // 1.01, short of the face at 1. For the sphere of radius 0.5, a centre at 1.4, 1.4 is 0.4 *
  // sqrt(2) = 0.566 from the corner at 1, 1 and so apart, while 1.33 gives 0.467 and overlaps.
  const Case cases[] = {
      {"faces touching", {1, 1, 1}, pose({0, 0, 0}), {0.5f, 0.5f, 0.5f}, pose({1.5f, 0, 0}), false},
      {"faces a hair inside", {1, 1, 1}, pose({0, 0, 0}), {0.5f, 0.5f, 0.5f}, pose({1.499f, 0, 0}), true},
      {"one inside the other", {2, 2, 2}, pose({0, 0, 0}), {0.1f, 0.1f, 0.1f}, pose({0.5f, 0.5f, 0.5f}), true},
      {"turned corner short of a face", {1, 1, 1}, pose({0, 0, 0}), {0.5f, 0.5f, 0.5f},
       pose({1 + s + 0.01f, 0, 0}, quarterY), false},
      {"turned corner into a face", {1, 1, 1}, pose({0, 0, 0}), {0.5f, 0.5f, 0.5f},
       pose({1 + s - 0.01f, 0, 0}, quarterY), true},
      {"edges crossing apart", {0.5f, 0.5f, 0.5f}, pose({0, 0, 0}, ridgeAlongZ), {0.5f, 0.5f, 0.5f},
       pose({0, 2 * s + 0.01f, 0}, ridgeAlongX), false},
      {"edges crossing into each other", {0.5f, 0.5f, 0.5f}, pose({0, 0, 0}, ridgeAlongZ), {0.5f, 0.5f, 0.5f},
       pose({0, 2 * s - 0.01f, 0}, ridgeAlongX), true},
      {"sphere off a corner, within its bounds", {1, 1, 1}, pose({0, 0, 0}), {-0.5f, 0, 0},
       pose({1.4f, 1.4f, 0}), false},
      {"sphere just inside a corner", {1, 1, 1}, pose({0, 0, 0}), {-0.5f, 0, 0}, pose({1.33f, 1.33f, 0}), true},
      {"sphere near a turned box's corner", {1, 1, 1}, pose({0, 0, 0}, quarterY), {-0.5f, 0, 0},
       pose({2 * s + 0.45f, 0, 0}), true},
      {"sphere into a face", {1, 1, 1}, pose({0, 0, 0}), {-0.5f, 0, 0}, pose({1.45f, 0.9f, 0}), true},
      {"spheres apart", {-0.5f, 0, 0}, pose({0, 0, 0}), {-0.5f, 0, 0}, pose({1.01f, 0, 0}), false},
      {"spheres overlapping", {-0.5f, 0, 0}, pose({0, 0, 0}), {-0.5f, 0, 0}, pose({0.6f, 0.6f, 0}), true},
  };
  auto make = [](btVector3 half, const btTransform& at) {
    return Body(half.x() < 0 ? sphereShape(-half.x()) : boxShape(half), at);
  };
  Oracle oracle;
  LeafOverlaps overlaps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Body a = make(c.halfA, c.poseA), b = make(c.halfB, c.poseB);
    ASSERT_TRUE(overlaps.find(a.object, b.object));
    EXPECT_EQ(!overlaps.pairs().empty(), c.overlap);
    ASSERT_TRUE(overlaps.find(b.object, a.object));
    EXPECT_EQ(!overlaps.pairs().empty(), c.overlap) << "swapped";
    // Exact contact gives Bullet a distance of about zero, whose sign rounding may decide, so that
    // case is checked only against the rule that touching is no overlap.
    if (std::string(c.what) != "faces touching") {
      EXPECT_EQ(oracle.distance(a.object, b.object) < 0, c.overlap) << "Bullet";
    }
  }
}

TEST(LeafOverlapsTest, CompoundsReportWhichChildrenOverlapAndOtherShapesAreLeftToBullet) {
  // Two boxes side by side, the right one turned; a small box touches only the right one.
  auto compound = std::make_unique<btCompoundShape>();
  Body pair(nullptr, pose({10, 0, 0}, btQuaternion(btVector3(0, 0, 1), SIMD_PI / 2)));
  pair.children.push_back(boxShape({0.5f, 0.5f, 0.5f}));
  pair.children.push_back(boxShape({0.5f, 0.5f, 0.5f}));
  compound->addChildShape(pose({0, -1, 0}), pair.children[0].get());  // world x 11 after the turn
  // The quarter turn about z takes local y 1 to one unit below the centre's world x of 10, so
  // child 1 stands at world x 9.
  compound->addChildShape(pose({0, 1, 0}, btQuaternion(btVector3(0, 1, 0), 0.3f)), pair.children[1].get());
  pair.shape = std::move(compound);
  pair.object.setCollisionShape(pair.shape.get());

  // The probe covers x 8.7 to 9.1, which reaches child 1 around 9 and stays clear of child 0,
  // which starts at 10.5.
  Body probe(boxShape({0.2f, 0.2f, 0.2f}), pose({8.9f, 0, 0}));
  LeafOverlaps overlaps;
  ASSERT_TRUE(overlaps.find(pair.object, probe.object));
  // Pairs list child indices in the order of the arguments, with 0 for a shape that has no
  // children; swapping the arguments swaps the numbers.
  EXPECT_EQ(overlaps.pairs(), (std::vector<std::pair<int, int>>{{1, 0}}));
  ASSERT_TRUE(overlaps.find(probe.object, pair.object));
  EXPECT_EQ(overlaps.pairs(), (std::vector<std::pair<int, int>>{{0, 1}}));
  probe.object.setWorldTransform(pose({11, 0, 0}));
  ASSERT_TRUE(overlaps.find(pair.object, probe.object));
  EXPECT_EQ(overlaps.pairs(), (std::vector<std::pair<int, int>>{{0, 0}}));

  // The can stands over both the probe and child 0, so false here means that cylinders are not
  // handled, alone or against a compound, rather than that nothing overlaps.
  Body can(std::make_unique<btCylinderShape>(btVector3(0.5f, 1, 0.5f)), pose({11, 0, 0}));
  EXPECT_FALSE(overlaps.find(can.object, probe.object));
  EXPECT_FALSE(overlaps.find(pair.object, can.object));
}

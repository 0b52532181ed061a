// Parents, children, transforms and copies.
#include <glm/gtc/epsilon.hpp>

#include <functional>

#include "tests/engine/fixture.h"

namespace {

using engine::Vec3;

::testing::AssertionResult near(Vec3 a, Vec3 b, float eps = 1e-4f) {
  // Compares axis by axis. Returning an AssertionResult instead of a bool lets a failed
  // EXPECT_TRUE print both vectors.
  if (glm::all(glm::epsilonEqual(a, b, eps))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

// A component with one reference of each kind that a copy has to deal with: an object inside the
// copied tree, an object outside it, and another component. The plain setting shows that ordinary
// values are copied too.
struct Link : engine::Cloneable<Link> {
  engine::Ref<engine::SceneObject> inside;
  engine::Ref<engine::SceneObject> outside;
  engine::Ref<Link> peer;
  int setting = 0;
  // Hands each reference to the visitor, which is how references can be pointed at the copy's own
  // objects. The setting is no reference and is not visited.
  void visitRefs(engine::RefVisitor& v) override {
    v(inside);
    v(outside);
    v(peer);
  }
};

using HierarchyTest = EngineTest;

TEST_F(HierarchyTest, WorldPoseFollowsTheParentChain) {
  auto& p = scene().create("p");
  auto& c = scene().create("c", &p);
  p.transform().setLocalPosition({1, 2, 3});
  p.transform().setLocalAngles({0, 90, 0});
  p.transform().setLocalScale({2, 2, 2});
  // Scale comes first, then the turn, then the move: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns
  // it to (2, 0, 0), and the parent's (1, 2, 3) makes it (3, 2, 3).
  c.transform().setLocalPosition({0, 0, 1});
  // Yaw 90 turns forward (+z) to +x in the left-handed world.
  EXPECT_TRUE(near(c.transform().position(), {3, 2, 3}));
  EXPECT_TRUE(near(c.transform().forward(), {1, 0, 0}));
  // Sets the world position, so the local one has to be worked back through the parent's move,
  // turn and scale. The inherited scale stays 2.
  c.transform().setPosition({0, 0, 0});
  EXPECT_TRUE(near(c.transform().position(), {0, 0, 0}));
  EXPECT_TRUE(near(c.transform().worldScale(), {2, 2, 2}));
}

TEST_F(HierarchyTest, EulerAnglesRoundTrip) {
  const Vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 200, 5}};
  for (Vec3 e : cases) {
    auto& o = scene().create("o");
    o.transform().setLocalAngles(e);
    const Vec3 back = o.transform().localAngles();
    // The angles may come back as another triple for the same turn, so the rotations are compared
    // and not the numbers. A quaternion and its negative are the same rotation, hence the second
    // comparison.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(engine::quatFromEuler(back), engine::quatFromEuler(e), 1e-4f)) ||
                glm::all(glm::epsilonEqual(engine::quatFromEuler(back), -engine::quatFromEuler(e), 1e-4f)))
        << e.x << "," << e.y << "," << e.z;
  }
}

TEST_F(HierarchyTest, ReparentKeepsWorldPoseOrLocalValues) {
  auto& a = scene().create("a");
  auto& b = scene().create("b");
  b.transform().setLocalPosition({10, 0, 0});
  b.transform().setLocalAngles({0, 90, 0});
  auto& o = scene().create("o", &a);
  o.transform().setLocalPosition({1, 0, 0});

  // With true the world pose is kept and the local values are worked out anew: o stays at (1, 0,
  // 0) although b is moved and turned.
  o.attachTo(&b, true);
  EXPECT_TRUE(near(o.transform().position(), {1, 0, 0}));
  EXPECT_EQ(o.parent(), &b);
  // With false the local values are kept. Since a sits at the origin, unturned and unscaled, local
  // and world position must then agree.
  o.attachTo(&a, false);
  EXPECT_TRUE(near(o.transform().localPosition(), o.transform().position()));
  // o is a child of a at this point, so hanging a under o would close a loop.
  EXPECT_THROW(a.attachTo(&o), std::logic_error) << "no cycles";
}

TEST_F(HierarchyTest, WorldValuesFollowEveryMoveBetweenParents) {
  auto& p = scene().create("p");
  p.transform().setLocalPosition({10, 0, 0});
  p.transform().setLocalScale({2, 2, 2});
  auto& o = scene().create("o", &p);
  o.transform().setLocalPosition({1, 0, 0});
  scene().create("c", &o).transform().setLocalPosition({0, 1, 0});
  // Changes only the order among siblings; the world position stays 10 + 2 * 1 = 12.
  o.moveToLast();
  EXPECT_TRUE(near(o.transform().position(), {12, 0, 0})) << "still under its parent";

  o.attachTo(nullptr, false);
  EXPECT_TRUE(near(o.transform().position(), {1, 0, 0})) << "a root";
  // A root has no parent to convert through, so the world position is stored as the local one.
  o.transform().setPosition({5, 0, 0});
  EXPECT_TRUE(near(o.transform().localPosition(), {5, 0, 0}));
  o.moveToLast();  // among the roots

  // The local x of 5 is kept and now read through the parent: 10 + 2 * 5 = 20.
  o.attachTo(&p, false);
  EXPECT_TRUE(near(o.transform().position(), {20, 0, 0}));
  // The way back through the parent: (14 - 10) / 2 = 2.
  o.transform().setPosition({14, 0, 0});
  EXPECT_TRUE(near(o.transform().localPosition(), {2, 0, 0}));

  auto& copy = scene().createInstance(o);  // a root, with the original's local values
  EXPECT_TRUE(near(copy.transform().position(), {2, 0, 0}));
  EXPECT_TRUE(near(copy.child(0).transform().position(), {2, 1, 0})) << "the copy's child hangs on the copy";
}

// The world matrix is kept between reads: after every kind of change anywhere on the chain
// (a move, a turn or a scale of any ancestor, a new parent for any of them, a copy of local
// values) a read gives what the chain's local matrices give now.
TEST_F(HierarchyTest, KeptWorldMatrixFollowsEveryChangeOnTheChain) {
  auto& top = scene().create("top");
  auto& mid = scene().create("mid", &top);
  auto& leaf = scene().create("leaf", &mid);
  auto& other = scene().create("other");
  other.transform().setLocalPosition({0, 5, 0});
  other.transform().setLocalAngles({0, 0, 30});
  top.transform().setLocalPosition({1, 0, 0});
  mid.transform().setLocalAngles({0, 45, 0});
  leaf.transform().setLocalPosition({0, 0, 2});
  // The reference answer, multiplied up from the local matrices alone, so that a stale kept world
  // matrix cannot slip into it. The parent goes on the left, as its transform is applied after the
  // child's.
  const auto fresh = [](const engine::Transform& t) {
    engine::Mat4 m = t.localMatrix();
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other, so their order matters. Once the middle hangs under "other",
  // the old top no longer affects the leaf; two steps later it is back on the chain above "other",
  // and its latest move and scale must show.
  const Step steps[] = {
      {"nothing", [] {}},
      {"the top moves", [&] { top.transform().setLocalPosition({3, 1, 0}); }},
      {"the middle turns", [&] { mid.transform().setLocalAngles({10, 90, 0}); }},
      {"the top grows", [&] { top.transform().setLocalScale({2, 1, 3}); }},
      {"the leaf moves", [&] { leaf.transform().setLocalPosition({1, 1, 1}); }},
      {"the middle under another parent", [&] { mid.attachTo(&other, false); }},
      {"that parent moves", [&] { other.transform().setLocalPosition({-4, 0, 0}); }},
      {"the old top moves (off the chain)", [&] { top.transform().setLocalPosition({9, 9, 9}); }},
      {"the new top under the old one", [&] { other.attachTo(&top, false); }},
      {"the middle takes the leaf's values", [&] { mid.transform().copyLocalFrom(leaf.transform()); }},
  };
  for (const Step& step : steps) {
    (void)mid.transform().localToWorld();  // kept along the chain before the change
    (void)leaf.transform().localToWorld();
    // The reads just above fill the kept matrices first. Without them there would be nothing stale
    // for the change to invalidate, and the test would prove little.
    step.change();
    const engine::Mat4 kept = leaf.transform().localToWorld(), want = fresh(leaf.transform());
    for (int c = 0; c < 4; ++c)
      EXPECT_TRUE(glm::all(glm::epsilonEqual(kept[c], want[c], 1e-4f))) << step.what << ", column " << c;
    // Column 3 of the matrix is the translation, so position() has to agree with it.
    EXPECT_TRUE(near(leaf.transform().position(), Vec3(want[3]))) << step.what;
  }
}

TEST_F(HierarchyTest, ReparentUnderInactiveParentDisables) {
  // Records the latest activation callback, so the test sees whether the component was told and
  // not only what the object reports.
  struct Flag : engine::Cloneable<Flag> {
    bool on = false;
    void onActivate() override { on = true; }
    void onDeactivate() override { on = false; }
  };
  auto& hidden = scene().create("hidden");
  hidden.setActive(false);
  auto& o = scene().create("o");
  auto& f = o.add<Flag>();
  EXPECT_TRUE(f.on);
  // o itself is never set inactive; the hidden parent alone switches it off, and its components
  // must get onDeactivate at the move.
  o.attachTo(&hidden);
  EXPECT_FALSE(f.on);
  EXPECT_FALSE(o.activeInScene());
}

TEST_F(HierarchyTest, SiblingsAndPaths) {
  auto& p = scene().create("p");
  scene().create("a", &p);
  auto& b = scene().create("b", &p);
  scene().create("x", &b);
  auto& a = p.child(0);
  // The order was a, b and becomes b, a. The reference stays bound to the same object, so its
  // address can be compared below.
  a.moveToLast();
  EXPECT_EQ(&p.child(1), &a);
  EXPECT_EQ(a.indexInParent(), 1u);
  EXPECT_EQ(scene().find("p/b/x")->path(), "p/b/x");
  // The two lookups fail differently: an unknown path gives null, while a child index past the end
  // throws.
  EXPECT_EQ(scene().find("p/nope"), nullptr);
  EXPECT_THROW(p.child(5), std::out_of_range);
}

TEST_F(HierarchyTest, CopyRemapsReferencesInsideTheTree) {
  auto& outside = scene().create("outside");
  auto& root = scene().create("root");
  auto& kid = scene().create("kid", &root);
  // Set inactive so that the copy can be seen to carry the flag over, and to show that references
  // into an inactive child are remapped as well.
  kid.setActive(false);
  auto& link = root.add<Link>();
  auto& kidLink = kid.add<Link>();
  link.inside = kid;
  link.outside = outside;
  link.peer = kidLink;
  link.setting = 7;
  root.transform().setLocalPosition({1, 2, 3});

  auto& copy = scene().createInstance(root);
  auto* copyLink = copy.get<Link>();
  ASSERT_NE(copyLink, nullptr);
  EXPECT_NE(copyLink, &link);
  EXPECT_EQ(copyLink->setting, 7);
  // The copy must point at its own child. Pointing at the original's kid would tie the two trees
  // together.
  EXPECT_EQ(copyLink->inside.get(), &copy.child(0));
  EXPECT_EQ(copyLink->outside.get(), &outside) << "references outside the tree are kept";
  EXPECT_EQ(copyLink->peer.get(), copy.child(0).get<Link>());
  EXPECT_FALSE(copy.child(0).activeFlag()) << "active states are copied";
  EXPECT_TRUE(near(copy.transform().localPosition(), {1, 2, 3}));
}

TEST_F(HierarchyTest, ComponentLookupInChildrenSkipsInactiveBranches) {
  auto& root = scene().create("root");
  auto& off = scene().create("off", &root);
  auto& on = scene().create("on", &root);
  auto& l1 = off.add<Link>();
  auto& l2 = on.add<Link>();
  off.setActive(false);
  // "off" comes first among the children, so finding l2 shows that the inactive branch was
  // skipped. With true it is searched too, and its l1 is found first.
  EXPECT_EQ(root.findInChildren<Link>(), &l2);
  EXPECT_EQ(root.findInChildren<Link>(true), &l1);
  EXPECT_EQ(root.findAllInChildren<Link>(true).size(), 2u);
}

}  // namespace

// Bodies and colliders kept in step with the scene, both ways.
#include <gtest/gtest.h>

#include "physics_fixture.h"

using engine::Vec3;

namespace {

// An open crate: a floor, four walls and a zone tagged "Box" inside, all without a body.
engine::SceneObject& makeCrate(engine::Scene& scene, Vec3 at) {
  engine::SceneObject& crate = scene.create("Crate");
  crate.transform().setPosition(at);
  struct Piece {
    const char* name;
    Vec3 at, size;
  };
  // Places are local to the crate and sizes are full extents. The floor spans y 0 to 0.1; each
  // wall is centred 0.95 out with a thickness of 0.1, so inner faces stand at 0.9 and outer ones
  // at 1, level with the floor's edge.
  const Piece pieces[] = {
      {"Floor", {0, 0.05f, 0}, {2, 0.1f, 2}},      {"WallL", {-0.95f, 0.5f, 0}, {0.1f, 1, 2}},
      {"WallR", {0.95f, 0.5f, 0}, {0.1f, 1, 2}},  {"WallB", {0, 0.5f, -0.95f}, {2, 1, 0.1f}},
      {"WallF", {0, 0.5f, 0.95f}, {2, 1, 0.1f}},
  };
  for (const auto& p : pieces) {
    auto& o = scene.create(p.name, &crate);
    o.transform().setLocalPosition(p.at);
    o.add<engine::BoxCollider>().setSize(p.size);
  }
  auto& inside = scene.create("Inside", &crate);
  inside.setTag("Box");
  inside.transform().setLocalPosition({0, 0.5f, 0});
  auto& zone = inside.add<engine::BoxCollider>();
  // The zone fills the space between the walls' inner faces, 1.8 / 2 = 0.9 to each side, and spans
  // y 0.1 to 0.9. A product above the crate starts outside it.
  zone.setSize({1.8f, 0.8f, 1.8f});
  zone.setTrigger(true);
  return crate;
}

}  // namespace

TEST_F(PhysicsTest, ADroppedProductComesToRestInsideTheBoxAndEntersItsZoneOnce) {
  makeCrate(scene(), {3, 0, 0});
  auto& product = box("Product", {3.2f, 2, 0.1f}, {0.3f, 0.4f, 0.3f});
  product.transform().setWorldAngles({20, 30, 10});
  auto& rb = body(product, false);
  auto& log = product.add<ContactLog>();

  seconds(4);
  const Vec3 p = product.transform().position();
  // 0.9 is the inner face of a wall, measured from the crate's centre at x 3. In height, the
  // floor's top at 0.1 is the lower bound; lying flat, the product's centre would be at 0.25 or
  // 0.3.
  EXPECT_LT(std::abs(p.x - 3), 0.9f);
  EXPECT_LT(std::abs(p.z), 0.9f);
  EXPECT_GT(p.y, 0.1f);
  EXPECT_LT(p.y, 0.6f);
  EXPECT_LT(glm::length(rb.velocity()), 0.05f);
  EXPECT_EQ(log.events, std::vector<std::string>{"enter Inside"});
}

TEST_F(PhysicsTest, CodeThatMovesAnObjectMovesItsColliderForEveryKindOfBody) {
  enum class Kind { Kinematic, NoBody, DynamicWithoutGravity };
  for (Kind kind : {Kind::Kinematic, Kind::NoBody, Kind::DynamicWithoutGravity}) {
    SCOPED_TRACE(int(kind));
    auto& o = box("Block", {0, 0, 0}, {1, 1, 1});
    if (kind == Kind::Kinematic) body(o, true);
    if (kind == Kind::DynamicWithoutGravity) body(o, false).setGravity(false);
    frames(2);
    EXPECT_EQ(below({0, 5, 0}), "Block");

    o.transform().setPosition({10, 0, 0});
    EXPECT_EQ(below({0, 5, 0}), "");  // queries catch up without waiting for a step
    EXPECT_EQ(below({10, 5, 0}), "Block");
    // Three frames are 0.05 s, which holds at least two fixed steps of 0.02 s. A step that wrote
    // the body's old pose back over the transform would show up here.
    frames(3);
    EXPECT_NEAR(o.transform().position().x, 10, 1e-4);
    EXPECT_EQ(below({10, 5, 0}), "Block");
    scene().destroy(o);
    frames(1);
  }
}

TEST_F(PhysicsTest, ReparentingKeepsCollidersInStep) {
  auto& a = scene().create("A");
  auto& b = scene().create("B");
  b.transform().setPosition({20, 0, 0});
  auto& block = box("Block", {1, 0, 0}, {1, 1, 1}, &a);
  frames(2);

  block.attachTo(&b, false);  // same local place, under another parent
  // The block keeps local x 1, so under B at 20 it stands at 21. No frame runs before these two
  // rays, so the query has to pick up the new parent itself.
  EXPECT_EQ(below({21, 5, 0}), "Block");
  EXPECT_EQ(below({1, 5, 0}), "");
  b.transform().setPosition({30, 0, 0});
  frames(1);
  EXPECT_EQ(below({31, 5, 0}), "Block");
}

TEST_F(PhysicsTest, ACollidersBelowABodyJoinItUntilTheyAreMovedOut) {
  auto& cart = scene().create("Cart");
  body(cart, true);
  auto& basket = box("Basket", {0, 0, 2}, {1, 1, 1}, &cart);
  frames(2);
  const size_t joined = physics().objectCount();
  EXPECT_EQ(joined, 1u);

  cart.transform().setPosition({5, 0, 0});
  auto hit = physics().castRay({5, 5, 2}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Basket");  // the child collider, not the body's object
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3);

  // Detached this way, the basket keeps its world place at {5, 0, 2}. The cart then moves off to
  // tell the cases apart: a basket still joined to the body would be found at x -5.
  basket.attachTo(nullptr);
  cart.transform().setPosition({-5, 0, 0});
  EXPECT_EQ(below({5, 5, 2}), "Basket");
  EXPECT_EQ(below({-5, 5, 2}), "");
}

TEST_F(PhysicsTest, AProductHungOnTheCartTravelsWithIt) {
  auto& cart = box("Cart", {0, 0, 0}, {2, 0.2f, 2});
  body(cart, true);
  for (bool kinematic : {false, true}) {
    SCOPED_TRACE(kinematic);
    // The round before left the cart turned and at x 10 + 59 * 0.05 = 12.95, so the pose is reset
    // before the product is placed in world coordinates.
    cart.transform().setPosition({0, 0, 0});
    cart.transform().setWorldAngles({0, 0, 0});
    auto& product = box("Product", {0.3f, 0.4f, 0.2f}, {0.4f, 0.4f, 0.4f}, &cart);
    body(product, kinematic);
    seconds(1);
    const Vec3 rest = product.transform().localPosition();
    // The cart's top is at 0.1 and the product's half height is 0.2, so a dynamic product drops
    // from 0.4 to 0.3 while a kinematic one stays where it was put.
    const float restY = kinematic ? 0.4f : 0.3f;  // a dynamic one settles on the floor
    EXPECT_NEAR(rest.y, restY, 0.05f);

    // Jump to a new pose, then glide along as a tween would.
    cart.transform().setPosition({10, 1, 5});
    cart.transform().setWorldAngles({0, 90, 0});
    frames(2);
    for (int i = 0; i < 60; ++i) {
      cart.transform().setPosition({10 + i * 0.05f, 1, 5});
      frames(1);
    }
    seconds(0.5);
    // The place is compared in the cart's own space, where neither the jump nor the quarter turn
    // should change it. In world space only the height is easy to state: the cart's 1 plus the
    // resting height.
    EXPECT_LT(glm::distance(product.transform().localPosition(), rest), 0.05f);
    EXPECT_NEAR(product.transform().position().y, 1 + restY, 0.05f);
    scene().destroy(product);
    frames(1);
  }
}

TEST_F(PhysicsTest, ABodySwitchesBetweenKinematicAndDynamicAtRunTime) {
  auto& o = box("Block", {0, 10, 0}, {1, 1, 1});
  auto& rb = body(o, false);
  seconds(0.5);
  const float fallen = o.transform().position().y;
  EXPECT_LT(fallen, 9);
  EXPECT_LT(rb.velocity().y, -1);

  rb.setKinematic(true);
  seconds(0.5);
  EXPECT_FLOAT_EQ(o.transform().position().y, fallen);
  // Becoming kinematic has to clear the velocity as well as hold the place. The fall after the
  // switch back therefore starts from rest: with gravity near 9.8 that is about 0.44 in 0.3 s,
  // well over the 0.2 asked for.
  EXPECT_EQ(rb.velocity(), Vec3(0.f));

  rb.setKinematic(false);
  seconds(0.3);
  EXPECT_LT(o.transform().position().y, fallen - 0.2f);
}

TEST_F(PhysicsTest, VelocityAndGravitySettingsDriveADynamicBody) {
  auto& o = box("Block", {0, 0, 0}, {1, 1, 1});
  auto& rb = body(o, false);
  rb.setGravity(false);
  rb.setVelocity({2, 0, 0});  // set before the body is in the world
  seconds(1);
  // 2 units per second for 1 s makes 2; the tolerance of 0.05 allows for being one fixed step off,
  // which is 0.04.
  EXPECT_NEAR(o.transform().position().x, 2, 0.05);
  EXPECT_NEAR(o.transform().position().y, 0, 1e-4);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-3);

  rb.setGravity(true);
  seconds(0.5);
  EXPECT_LT(rb.velocity().y, -4);
}

TEST_F(PhysicsTest, DeactivatedAndDestroyedObjectsLeaveTheWorld) {
  auto& a = box("A", {0, 0, 0}, {1, 1, 1});
  auto& b = box("B", {5, 0, 0}, {1, 1, 1});
  auto& rb = body(b, true);
  frames(2);
  EXPECT_EQ(physics().objectCount(), 2u);

  a.setActive(false);
  EXPECT_EQ(below({0, 5, 0}), "");
  EXPECT_EQ(physics().objectCount(), 1u);
  a.setActive(true);
  EXPECT_EQ(below({0, 5, 0}), "A");

  scene().destroy(rb);  // the collider stays, now without a body
  frames(1);
  EXPECT_EQ(below({5, 5, 0}), "B");
  scene().destroy(b);
  frames(1);
  EXPECT_EQ(below({5, 5, 0}), "");
  EXPECT_EQ(physics().objectCount(), 1u);
}

TEST_F(PhysicsTest, ShapesFollowTheWorldScale) {
  auto& parent = scene().create("Parent");
  auto& o = box("Block", {0, 0, 0}, {1, 1, 1}, &parent);
  o.transform().setLocalScale({2, 2, 2});
  // Gives the height of the block's upper surface. A miss becomes -100, far from each height
  // expected below, so it fails the check without reading an empty hit.
  auto top = [&] {
    auto hit = physics().castRay({0, 5, 0}, {0, -1, 0});
    return hit ? 5 - hit->distance : -100.f;
  };
  EXPECT_NEAR(top(), 1, 1e-3);
  o.transform().setLocalScale({0.6f, 0.6f, 0.6f});
  EXPECT_NEAR(top(), 0.3f, 1e-3);
  parent.transform().setLocalScale({1, 2, 1});
  EXPECT_NEAR(top(), 0.6f, 1e-3);
  o.get<engine::BoxCollider>()->setCenter({0, 1, 0});  // local units: 1.2 up
  // Both scales multiply along y: 0.6 * 2 = 1.2. The centre rises by 1.2 and the half height is
  // 0.6, so the top is at 1.8.
  EXPECT_NEAR(top(), 1.8f, 1e-3);
}

TEST_F(PhysicsTest, RaysFindTheNearestSolidCollider) {
  box("Near", {0, 0, 5}, {1, 1, 1});
  box("Far", {0, 0, 10}, {1, 1, 1});
  trigger("Zone", {0, 0, 2}, {1, 1, 1});
  auto& ball = scene().create("Ball");
  ball.transform().setPosition({3, 0, 5});
  ball.add<engine::SphereCollider>().setRadius(0.5f);
  auto& can = scene().create("Can");
  can.transform().setPosition({-3, 0, 5});
  auto& cylinder = can.add<engine::CylinderCollider>();
  cylinder.setRadius(0.25f);
  cylinder.setHeight(2);

  struct Case {
    Vec3 origin, direction;
    float maxDistance;
    bool triggers;
    const char* expected;
    float distance;
    float tolerance = 1e-3f;  // rays against a cylinder go through a convex cast
  };
  // Distances run to the surface: Near at z 5 has its face at 4.5, out of reach for a ray of
  // length 4, and the can of height 2 is met at y 1, 4 below the ray's origin. A zero direction
  // has to give no hit.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 1}, 100, false, "Near", 4.5f},
      {{0, 0, 0}, {0, 0, 3}, 100, false, "Near", 4.5f},  // any length of direction
      {{0, 0, 0}, {0, 0, 1}, 100, true, "Zone", 1.5f},
      {{0, 0, 0}, {0, 0, 1}, 4, false, "", 0},
      {{0, 0, 20}, {0, 0, -1}, 100, false, "Far", 9.5f},
      {{3, 5, 5}, {0, -1, 0}, 100, false, "Ball", 4.5f},
      {{-3, 5, 5}, {0, -1, 0}, 100, false, "Can", 4, 0.02f},
      {{0, 0, 0}, {0, 0, 0}, 100, false, "", 0},
      {{0, 0, 0}, {0, 0, -1}, 100, false, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    auto hit = physics().castRay(c.origin, c.direction, c.maxDistance, c.triggers);
    ASSERT_EQ(bool(hit), *c.expected != 0);
    if (!hit) continue;
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, c.tolerance);
    EXPECT_LT(glm::distance(hit->point, c.origin + glm::normalize(c.direction) * c.distance), c.tolerance);
    EXPECT_NEAR(glm::dot(hit->normal, glm::normalize(c.direction)), -1, 1e-3);
  }
}

// A body at rest sleeps, even on a collider without a body (which never moves by itself).
TEST_F(PhysicsTest, OnlyRealMovesWakeABodyAtRest) {
  // The floor's top is at y 0 and the product, 0.5 high, starts with its centre at 0.25, so it
  // stands on the floor from the beginning.
  box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto& shelf = scene().create("Shelf");
  auto& product = box("Product", {0, 0.25f, 0}, Vec3(0.5f), &shelf);
  auto& rb = body(product, false);
  seconds(4);
  // Without a sleeping body here, the checks on what wakes it would mean nothing, so the test
  // stops.
  ASSERT_TRUE(rb.asleep());

  // Written again where they are: new versions of the transforms, the same poses.
  product.transform().setPosition(product.transform().position());
  shelf.transform().setPosition({0, 0, 0});
  frames(3);
  EXPECT_TRUE(rb.asleep());

  shelf.transform().setPosition({3, 0, 0});  // the parent moves: the product goes with it
  frames(1);
  EXPECT_FALSE(rb.asleep());
  EXPECT_NEAR(product.transform().position().x, 3, 1e-3);
  seconds(4);
  EXPECT_TRUE(rb.asleep());
  EXPECT_NEAR(product.transform().position().x, 3, 0.01f);
  EXPECT_NEAR(product.transform().position().y, 0.25f, 0.01f);
}

// A press goes through colliders that let presses through (the walls of a cart over what lies in
// it), on a body or alone; an ordinary ray still stops at them, and a copy keeps the setting.
TEST_F(PhysicsTest, APressGoesThroughCollidersThatLetPressesThrough) {
  auto& cart = scene().create("Cart");
  body(cart, true);
  // The wall joins the cart's body and the glass stands alone; both lie between the ray's origin
  // and the product.
  auto& wall = box("Wall", {0, 0, 2}, {2, 2, 0.1f}, &cart);
  wall.get<engine::BoxCollider>()->setPressThrough(true);
  auto& glass = box("Glass", {0, 0, 3}, {2, 2, 0.1f});
  glass.get<engine::BoxCollider>()->setPressThrough(true);
  box("Product", {0, 0, 5}, {1, 1, 1});
  frames(2);

  struct Case {
    bool press;
    const char* expected;
  };
  for (const Case& c : {Case{false, "Wall"}, Case{true, "Product"}}) {
    SCOPED_TRACE(c.expected);
    const engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    const auto hit = c.press ? physics().castPress(ray) : physics().castRay(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.expected);
  }
  const std::unique_ptr<engine::SceneObject> copy = glass.clone();
  EXPECT_TRUE(copy->get<engine::BoxCollider>()->pressThrough());
}

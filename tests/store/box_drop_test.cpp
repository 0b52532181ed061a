// A product let go over the box at the drag height, shrunk as a placed product is, falls into the
// box: it passes the placing zone, enters the box's inside and comes to rest there, on the
// physics of the level template (virtual clock, fixed steps).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "gameplay/box.h"
#include "gameplay/level_controller.h"
#include "tests/store/store_fixture.h"

namespace {

// Notes the tags of the zones its object enters.
struct ZoneLog final : engine::Cloneable<ZoneLog> {
  std::vector<std::string> entered;
  void onTriggerEnter(engine::Collider& other) override { entered.push_back(other.object().tag()); }
};

class BoxDropTest : public StoreTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(BoxDropTest, DroppedProductComesToRestInTheBox) {
  engine::SceneObject& root = placeLevel();
  engine::SceneObject& box = root.get<LevelController>()->closeBox->object();
  Item* product = nullptr;
  for (Item* item : items(root))
    if (item->itemID == GetParam()) product = item;
  ASSERT_NE(product, nullptr);
  engine::SceneObject& o = product->object();
  // The drop point above the box, clear of the Item's own game logic.
  scene().destroy(*product);
  auto& log = o.add<ZoneLog>();
  o.transform().setPosition(box.transform().position() + engine::Vec3(0.02f, Item::kDragHeight - box.transform().position().y, 0.01f));
  o.transform().setLocalScale(o.transform().localScale() * Item::kPlacedShrink);
  for (int i = 0; i < 3; ++i) frame();  // a fixed step or two
  ASSERT_EQ(log.entered, std::vector<std::string>{"CheckInside"}) << "held at the drag height over the box";

  auto& body = *o.get<engine::PhysicsBody>();
  body.setKinematic(false);
  for (int i = 0; i < 240; ++i) frame();

  EXPECT_NE(std::find(log.entered.begin(), log.entered.end(), "Box"), log.entered.end());
  const engine::Vec3 local = o.transform().position() - box.transform().position();
  const engine::Vec3 size = content.layout.box.size;
  EXPECT_LT(std::abs(local.x), size.x * 0.5f);
  EXPECT_LT(std::abs(local.z), size.z * 0.5f);
  EXPECT_GT(local.y, 0.f) << "fell through the bottom";
  EXPECT_LT(local.y, size.y) << "did not get in";
  EXPECT_LT(glm::length(body.velocity()), 0.05f) << "still moving";
}

// A product landing in the box makes its open flaps bounce; bounces coming fast one after the
// other (several products dropped together) must still leave every flap at its own size.
TEST_F(StoreTest, TheFlapsBounceAndComeBackToTheirSize) {
  engine::SceneObject& root = placeLevel();
  engine::SceneObject& box = root.get<LevelController>()->closeBox->object();
  Box* bouncer = box.get<Box>();
  ASSERT_NE(bouncer, nullptr);
  std::vector<engine::SceneObject*> hinges;
  for (const auto& child : box.children())
    if (child->name().starts_with("Hinge")) hinges.push_back(child.get());
  ASSERT_EQ(hinges.size(), size_t(Box::kFlaps));
  bouncer->Bounce();
  for (int i = 0; i < 4; ++i) frame();
  bool moved = false;
  for (const engine::SceneObject* hinge : hinges) moved |= glm::distance(hinge->transform().localScale(), engine::Vec3(1.f)) > 1e-3f;
  EXPECT_TRUE(moved) << "the flaps did not bounce";
  bouncer->Bounce();  // again while the first bounce runs
  for (int i = 0; i < 6; ++i) frame();
  bouncer->Bounce();
  for (int i = 0; i < 60; ++i) frame();
  for (const engine::SceneObject* hinge : hinges)
    EXPECT_LT(glm::distance(hinge->transform().localScale(), engine::Vec3(1.f)), 1e-5f) << hinge->name();
}

// A can, a cereal box, an apple, a tall bottle and a loaf: each shape and the largest.
INSTANTIATE_TEST_SUITE_P(Shapes, BoxDropTest, ::testing::Values(101, 401, 901, 1101, 1001));

}  // namespace

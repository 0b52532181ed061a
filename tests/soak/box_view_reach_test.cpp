// From the box view, every place in the cart's basket where a product can lie is one a finger can
// drag from to over the box: a product lying where no finger can take it (off the screen) could
// never be let go over the box, and its order never packed.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"

#include "autoplay/scene_reading.h"
#include "engine/physics/physics_body.h"
#include "engine/platform.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "tests/screens/screen_fixture.h"

namespace {

struct ScreenCase {
  int width, height;
};

class BoxViewReachTest : public ScreenTest, public ::testing::WithParamInterface<ScreenCase> {
 protected:
  BoxViewReachTest() {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = GetParam().width;
    screen.height = GetParam().height;
  }
};

TEST_P(BoxViewReachTest, EveryCornerOfTheBasketCanBeDraggedOverTheBox) {
  ASSERT_TRUE(Boot());
  game().NextPos(-1, true);  // the camera and the cart at the box
  Seconds(1.5);
  ASSERT_TRUE(game().levelController && game().levelController->cart);
  const engine::Transform& cart = game().levelController->cart->transform();
  // The basket in the cart's own space (its floor at 0.45, its rim at 0.82 of its height of 1 m;
  // 0.9 m long, 0.55 m wide), a little inside its walls, on the floor and up at the rim.
  for (const float x : {-0.4f, 0.f, 0.4f})
    for (const float y : {0.48f, 0.8f})
      for (const float z : {-0.22f, 0.22f}) {
        const engine::Vec3 at = cart.localToWorld(engine::Vec3(x, y, z));
        EXPECT_TRUE(boxDropPoint(game(), at).has_value())
            << "a product at " << at.x << ", " << at.y << ", " << at.z << " cannot be dragged over the box";
      }
}

std::string Text(engine::Vec3 v) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", double(v.x), double(v.y), double(v.z));
  return text;
}

// A part's box in the world: its unit mesh's corners, where they end up.
struct WorldBounds {
  engine::Vec3 low{1e9f}, high{-1e9f};
  explicit WorldBounds(const engine::Transform& part) {
    for (const float x : {-0.5f, 0.5f})
      for (const float y : {-0.5f, 0.5f})
        for (const float z : {-0.5f, 0.5f}) {
          const engine::Vec3 corner = part.localToWorld(engine::Vec3(x, y, z));
          low = glm::min(low, corner);
          high = glm::max(high, corner);
        }
  }
  // The point just over the middle of its top.
  engine::Vec3 over() const { return engine::Vec3((low.x + high.x) * 0.5f, high.y + 0.2f, (low.z + high.z) * 0.5f); }
};

// A product that lands on any part of any cart model (the handle, the top of a wall, the trim, a
// flag), lying or standing, comes to rest where a finger can take it and drag it over the box:
// a product at rest where no drag ends over the box goes back into the basket. (Both phones of the
// test above share one shape of screen: one is enough here.)
TEST_F(ScreenTest, AProductDroppedOnAnyPartOfAnyCartEndsWhereItCanBeDraggedOverTheBox) {
  ASSERT_TRUE(Boot());
  game().NextPos(-1, true);
  Seconds(1.5);
  ASSERT_TRUE(cameraOn(game(), 0));
  LevelController& level = *game().levelController;
  Item* loaf = nullptr;  // the largest product, found resting on a wall's top near the camera
  for (const engine::Ref<Item>& item : level.items)
    if (item && item->itemID == 1002) loaf = item.get();
  ASSERT_NE(loaf, nullptr);
  loaf->object().setActive(true);
  loaf->isClicked = true;
  loaf->rb->setKinematic(false);
  game().PickList(1)->push_back(engine::Ref<Item>(loaf));

  const engine::Vec3 poses[] = {engine::Vec3(0.f), engine::Vec3(90.f, 0.f, 0.f)};  // lying, standing
  for (size_t skin = 0; skin < game().cartSkins.size(); ++skin) {
    level.ChangeCharacter(int32_t(skin));
    engine::SceneObject& cart = *level.cart;
    const engine::SceneObject* floor = cart.findChild(Item::kBasketFloor);
    ASSERT_NE(floor, nullptr);
    // The parts a product can come to rest on: those standing higher than the basket's floor (from
    // the others it falls to the ground, under the basket).
    std::vector<const engine::SceneObject*> parts;
    for (const auto& part : cart.children())
      if (part->get<engine::MeshRenderer>() && WorldBounds(part->transform()).high.y > floor->transform().position().y)
        parts.push_back(part.get());
    for (const engine::SceneObject* part : parts)
      for (const engine::Vec3& pose : poses) {
        const engine::Vec3 from = WorldBounds(part->transform()).over();
        loaf->object().attachTo(&cart, true);
        loaf->transform().setPosition(from);
        loaf->transform().setWorldAngles(pose);
        loaf->rb->setVelocity(engine::Vec3(0.f));
        loaf->rb->setAngularVelocity(engine::Vec3(0.f));
        int stillFrames = 0;  // at rest for half a second: where it stays
        SecondsUntil(6, [&] {
          stillFrames = glm::length(loaf->rb->velocity()) <= Item::kRestingSpeed ? stillFrames + 1 : 0;
          return stillFrames >= 30;
        });
        const engine::Vec3 at = loaf->transform().position();
        SCOPED_TRACE(cart.name() + ", " + part->name() + ", let go at " + Text(from) + " turned " + Text(pose) +
                     ", at rest at " + Text(at));
        EXPECT_TRUE(boxDropPoint(game(), at).has_value()) << "no drag ends over the box";
        EXPECT_GE(at.y, floor->transform().position().y) << "under the basket";
      }
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, BoxViewReachTest, ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}),
                         [](const auto& shown) { return std::to_string(shown.param.width) + "x" + std::to_string(shown.param.height); });

}  // namespace

// From the box view, every place in the cart's basket where a product can lie is one a finger can
// take it from, and the finger that holds a product over the box is on the screen: otherwise a
// product could never be let go over the box, and its order never packed.
#include <string>

#include "autoplay/scene_reading.h"
#include "engine/platform.h"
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
        const engine::Vec3 shown = game().cam->worldToScreen(at);
        EXPECT_TRUE(shown.z > 0.f && shown.x >= 0.f && shown.x < float(GetParam().width) && shown.y >= 0.f &&
                    shown.y < float(GetParam().height))
            << "a product at " << at.x << ", " << at.y << ", " << at.z << " is off the screen";
      }
  EXPECT_TRUE(boxDropPoint(game()).has_value()) << "no finger on the screen holds a product over the box";
}

INSTANTIATE_TEST_SUITE_P(Phones, BoxViewReachTest, ::testing::Values(ScreenCase{540, 960}, ScreenCase{1080, 1920}),
                         [](const auto& shown) { return std::to_string(shown.param.width) + "x" + std::to_string(shown.param.height); });

}  // namespace

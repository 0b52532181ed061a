// The demo scene end to end, headless: it is drawn, its button counts, its toggle switches
// the labels, and a pressed product ends up in the cart.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/content_dir.h"
#include "data/content_validator.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rich_text.h"
#include "templates/products/product_looks.h"
#include "engine/ui/visual.h"
#include "engine/ui/ui_input.h"
#include "templates/demo_scene.h"
#include "tests/engine/fixture.h"

using engine::Vec2;
using engine::Vec3;

// Builds the demo scene anew for each test and drives it as a player would: a tap goes in through
// the pointer input, frames run, and the tests then read components, transforms or the draw list.
// Nothing calls the scene's own handlers directly.
class DemoSceneTest : public EngineTest {
 protected:
  DemoSceneTest() {
    buildDemoScene(engine_);
    // One frame has to run before a test body starts, because some tests read the draw list
    // without running another.
    frame();
  }

  // Throws instead of returning null, so callers can use the reference unchecked and a wrong path
  // fails the test with that path in the message.
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Press and release each get a frame of their own, so the scene sees them one after the other;
  // one tap moves the scene on by two frames.
  void tap(Vec2 at) {
    input().pointerDown(at);
    frame();
    input().pointerUp(at);
    frame();
  }
  void tapUi(const std::string& path) {
    const auto rect = engine::uiScreenRect(find(path));
    // A failed ASSERT leaves only this helper. The calling test is marked as failed but carries
    // on.
    ASSERT_TRUE(rect);
    tap(rect->position + rect->size * 0.5f);
  }
  engine::Input& input() { return engine_.service<engine::Input>(); }
  const engine::DrawList& drawn() { return engine_.service<engine::FrameDrawList>().list; }
};

TEST_F(DemoSceneTest, IsDrawnFromTheMainCamera) {
  const engine::Camera* camera = engine::Camera::primary();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(drawn().camera.view, camera->viewMatrix());
  EXPECT_GE(drawn().meshes.size(), 25u);
  EXPECT_GE(drawn().ui.size(), 6u);
}

TEST_F(DemoSceneTest, EveryProductIsOnScreenBelowThePanel) {
  const engine::Camera* camera = engine::Camera::primary();
  const auto panel = engine::uiScreenRect(find(kDemoPanelPath));
  ASSERT_TRUE(panel);
  // Only the centre of each product is projected, so the bounds keep 20 units clear: x must lie
  // strictly between 20 and 520, and y above 20.
  for (int i = 1; i <= kDemoProductCount; ++i) {
    const Vec3 at = camera->worldToScreen(find("Shelf/Product" + std::to_string(i)).transform().position());
    EXPECT_GT(at.x, 20.f) << i;
    EXPECT_LT(at.x, 520.f) << i;
    EXPECT_GT(at.y, 20.f) << i;
    EXPECT_LT(at.y, panel->position.y) << i;
  }
}

// The shelf holds products of the catalogue, in their colours, each clear of the board above it.
TEST_F(DemoSceneTest, TheShelfIsStockedFromTheCatalogue) {
  JsonResult<Catalogue> catalogue = LoadCatalogue(engine::defaultContentDir());
  ASSERT_TRUE(catalogue) << catalogue.error.message;
  std::vector<float> boardUndersides;
  for (int b = 1; b <= 3; ++b) {
    const engine::Transform& board = find("Shelf/Board" + std::to_string(b)).transform();
    // The position is the board's centre, so half its scaled height is taken off; this counts on a
    // mesh one unit high.
    boardUndersides.push_back(board.position().y - board.worldScale().y * 0.5f);
  }
  for (int i = 1; i <= kDemoProductCount; ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject& product = find("Shelf/Product" + std::to_string(i));
    const auto* mesh = product.get<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    // The mesh keeps no product id, so its label is matched with the one productMesh gives; if
    // products shared a label, the first would be taken.
    const auto listed = std::find_if(catalogue.value->products.begin(), catalogue.value->products.end(),
                                     [&](const Product& p) { return productMesh(p).label == mesh->labelText; });
    ASSERT_NE(listed, catalogue.value->products.end()) << mesh->labelText;
    EXPECT_EQ(mesh->colour, engine::parseColour(listed->look.colours.at(0)));
    const float centre = product.transform().position().y, top = centre + product.transform().worldScale().y * 0.5f;
    float above = find("Shelf/Back").transform().worldScale().y;  // the shelf's top
    // Keeps the lowest underside that is still above the product's centre. With a centre at 0.9, a
    // shelf top of 2.0 and undersides at 0.4, 0.8 and 1.3, `above` ends at 1.3; a product on the
    // top board keeps the shelf's top.
    for (float underside : boardUndersides) above = underside > centre ? std::min(above, underside) : above;
    EXPECT_LT(top, above) << mesh->labelText << " passes the board above it";
  }
}

TEST_F(DemoSceneTest, ButtonCountsItsPresses) {
  // The same pointer is read before and after the taps, so the button has to change this
  // component's text in place.
  auto* label = find(kDemoCountLabelPath).get<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Pressed 0");
  tapUi(kDemoCountButtonPath);
  tapUi(kDemoCountButtonPath);
  EXPECT_EQ(label->text, "Pressed 2");
}

TEST_F(DemoSceneTest, ToggleHidesAndShowsTheLabels) {
  auto* mesh = find("Shelf/Product1").get<engine::MeshRenderer>();
  auto* mark = find(std::string(kDemoTogglePath) + "/Box/Checkmark").get<engine::ui::Image>();
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mesh->texture, engine::SurfaceTexture::Label);
  EXPECT_EQ(mark->alpha(), 1.f);
  tapUi(kDemoTogglePath);
  EXPECT_EQ(mesh->texture, engine::SurfaceTexture::None);
  EXPECT_EQ(mark->alpha(), 0.f);
  // The second tap shows that the label texture comes back, not just that it can be removed.
  tapUi(kDemoTogglePath);
  EXPECT_EQ(mesh->texture, engine::SurfaceTexture::Label);
}

TEST_F(DemoSceneTest, PressedProductsEndUpInTheCart) {
  const engine::Camera* camera = engine::Camera::primary();
  for (int i : {2, 5}) {
    const Vec3 at = camera->worldToScreen(find("Shelf/Product" + std::to_string(i)).transform().position());
    tap(Vec2(at));
  }
  // Gives the pressed products time to reach the cart; their positions are checked only after
  // this.
  engine_.advance(1.5);
  engine::SceneObject& cart = find("Cart");
  for (int i : {2, 5}) {
    engine::SceneObject& product = find("Cart/Product" + std::to_string(i));
    // Measured in the cart's own space, so the limits hold wherever the cart stands. They are half
    // the basket's width and depth, 0.62 / 2 = 0.31 and 0.46 / 2 = 0.23, and the height from floor
    // to rim, 0.4 to 0.4 + 0.3 = 0.7.
    const Vec3 local = cart.transform().worldToLocal(product.transform().position());
    // Inside the basket: 0.62 × 0.46 wide, its floor 0.4 up, its rim 0.3 higher.
    EXPECT_LT(std::abs(local.x), 0.31f) << i;
    EXPECT_LT(std::abs(local.z), 0.23f) << i;
    EXPECT_GT(local.y, 0.4f) << i;
    EXPECT_LT(local.y, 0.7f) << i;
  }
  // A product that was not pressed must still be under the shelf, so a scene that moved everything
  // into the cart would fail here.
  EXPECT_NE(scene().find("Shelf/Product1"), nullptr);
}

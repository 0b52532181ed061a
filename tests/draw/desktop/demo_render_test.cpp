// The demo scene through the OpenGL renderer, in this process (needs a display; ./test
// provides one with xvfb-run): the panel shows in its own colour where the UI puts it, the
// 3D scene covers the rest of the screen with more than the sky, and a pressed product
// shows in the cart and no longer on the shelf.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/png.h"
#include "engine/ui/visual.h"
#include "engine/ui/ui_input.h"
#include "templates/demo_scene.h"
#include "templates/products/product_label.h"
#include "tests/draw/desktop/picture_checks.h"
#include "tests/gl_driver_pin.h"
#include "templates/sprites/game_sprites.h"
#include "testkit/display.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

class DemoRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!testkit::HasDisplay()) return;
    engine::Log::setEcho(false);
    window_ = engine::SdlWindow::open(engine::WindowOptions::forPictures(kWidth, kHeight));
    if (window_) renderer_ = engine::GlRenderer::create({.paintLabel = paintProductLabel, .paintPicture = {}, .atlases = gameAtlases()});
    engine::Log::setEcho(true);
  }
  static void TearDownTestSuite() {
    renderer_.reset();
    window_.reset();
  }
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    ASSERT_TRUE(window_) << "a display is set but no GL window opens";
    ASSERT_TRUE(renderer_);
    engine::Log::setEcho(false);
    buildDemoScene(engine_);
    engine_.frames(2);
  }
  void TearDown() override { engine::Log::setEcho(true); }

  engine::Image draw(const char* keepAs) {
    renderer_->render(engine_.service<engine::FrameDrawList>().list, kWidth, kHeight);
    engine::Image shot = renderer_->readBack();
    // DEMO_PICTURES=folder keeps the pictures for a look.
    if (const char* folder = std::getenv("DEMO_PICTURES")) engine::writePng(std::string(folder) + "/" + keepAs, shot);
    return shot;
  }
  engine::SceneObject& find(const std::string& path) {
    engine::SceneObject* o = engine_.scene().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  // Just below the top of a product: the part of it that shows over the cart's sides.
  engine::Vec2 topOf(const std::string& path) {
    const engine::Transform& t = find(path).transform();
    const engine::Vec3 top = t.position() + t.up() * (t.worldScale().y * 0.5f - 0.03f);
    return engine::Vec2(engine::Camera::primary()->worldToScreen(top));
  }

  static inline std::unique_ptr<engine::SdlWindow> window_;
  static inline std::unique_ptr<engine::GlRenderer> renderer_;
  engine::Engine engine_;
};

TEST_F(DemoRenderTest, PanelAndSceneShowWhereTheyShould) {
  const engine::Image shot = draw("demo.png");
  engine::SceneObject& panel = find(kDemoPanelPath);
  const auto rect = engine::uiScreenRect(panel);
  ASSERT_TRUE(rect);
  checkScreenshot(shot, *rect, panel.get<engine::ui::Image>()->colour,
                  engine_.service<engine::SceneDrawer>().clearColour);
}

// The milk (white) and the cereal (yellow) leave the shelf and show in the red cart.
TEST_F(DemoRenderTest, PressedProductsShowInTheCart) {
  const auto isMilk = [](engine::Colour c) { return c.x > 0.6f && c.y > 0.6f && c.z > 0.6f; };
  const auto isCereal = [](engine::Colour c) { return c.x > 0.5f && c.y > 0.4f && c.z < 0.3f; };
  const engine::Vec2 milkOnShelf = topOf("Shelf/Product2");
  const engine::Vec2 cerealOnShelf = topOf("Shelf/Product3");
  const engine::Image before = draw("demo_before.png");
  EXPECT_TRUE(isMilk(pixelAt(before, milkOnShelf)));
  EXPECT_TRUE(isCereal(pixelAt(before, cerealOnShelf)));

  auto& input = engine_.service<engine::Input>();
  for (engine::Vec2 at : {milkOnShelf, cerealOnShelf}) {
    input.pointerDown(at);
    engine_.frames(1);
    input.pointerUp(at);
    engine_.frames(1);
  }
  engine_.advance(1.5);
  const engine::Image after = draw("demo_after.png");
  EXPECT_FALSE(isMilk(pixelAt(after, milkOnShelf)));
  EXPECT_FALSE(isCereal(pixelAt(after, cerealOnShelf)));
  EXPECT_TRUE(isMilk(pixelAt(after, topOf("Cart/Product2"))));
  EXPECT_TRUE(isCereal(pixelAt(after, topOf("Cart/Product3"))));
}

}  // namespace

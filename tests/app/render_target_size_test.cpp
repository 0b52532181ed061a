// The render target apart from the window: how window pixels map onto it, how requests and
// window resizes combine, and that headless runs size the screen directly.
#include "engine/app/render_target_size.h"

#include <gtest/gtest.h>

#include <glm/gtx/string_cast.hpp>

#include "engine/app/headless_frontend.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/ui/canvas.h"

namespace {

using engine::RenderTargetSize;
using engine::windowToTarget;

TEST(WindowToTarget, StretchesEachAxisOnItsOwn) {
  const struct {
    glm::vec2 window;
    glm::ivec2 windowSize, targetSize;
    glm::vec2 target;
  } cases[] = {
      {{0, 0}, {540, 960}, {270, 480}, {0, 0}},          // the bottom-left corner stays
      {{540, 960}, {540, 960}, {270, 480}, {270, 480}},  // the far corner maps to the far corner
      {{135, 700}, {540, 960}, {270, 480}, {67.5f, 350}},
      {{100, 200}, {540, 960}, {540, 960}, {100, 200}},    // no request: unchanged
      {{100, 200}, {540, 960}, {540, 480}, {100, 100}},    // another shape: only y halves
      {{100, 200}, {540, 960}, {1080, 1920}, {200, 400}},  // a larger target
      {{100, 200}, {0, 960}, {270, 480}, {100, 200}},      // a minimised window maps nothing
  };
  for (const auto& c : cases) {
    const glm::vec2 got = windowToTarget(c.window, {{0, 0}, c.windowSize}, c.targetSize);
    EXPECT_NEAR(got.x, c.target.x, 1e-4f) << glm::to_string(c.window) << " in " << glm::to_string(c.windowSize);
    EXPECT_NEAR(got.y, c.target.y, 1e-4f) << glm::to_string(c.window) << " in " << glm::to_string(c.windowSize);
  }
}

TEST(WindowToTarget, APointInAFrameCountsFromTheFramesCorner) {
  const engine::WindowFrame frame{{420, 0}, {540, 960}};
  EXPECT_EQ(windowToTarget({420, 0}, frame, {540, 960}), glm::vec2(0, 0));
  EXPECT_EQ(windowToTarget({960, 960}, frame, {540, 960}), glm::vec2(540, 960));
  EXPECT_EQ(windowToTarget({690, 480}, frame, {270, 480}), glm::vec2(135, 240));
  EXPECT_LT(windowToTarget({100, 480}, frame, {540, 960}).x, 0.0f) << "a side is outside the game";
}

// A window wider than tall shows the game upright at its full height, centred; a request still
// stretches over the whole window.
TEST(RenderTargetSize, AWideWindowShowsAnUprightFrameOfItsFullHeight) {
  const struct {
    glm::ivec2 window;
    glm::ivec2 target;
    engine::WindowFrame frame;
  } cases[] = {
      {{1920, 1080}, {607, 1080}, {{656, 0}, {607, 1080}}},
      {{1000, 999}, {561, 999}, {{219, 0}, {561, 999}}},
      {{1000, 1000}, {1000, 1000}, {{0, 0}, {1000, 1000}}},  // square: the whole window
      {{540, 960}, {540, 960}, {{0, 0}, {540, 960}}},
      {{800, 0}, {800, 0}, {{0, 0}, {800, 0}}},  // minimised
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(glm::to_string(c.window));
    RenderTargetSize size(c.window);
    EXPECT_EQ(size.target(), c.target);
    EXPECT_EQ(size.frame(), c.frame);
  }
  RenderTargetSize requested({1920, 1080});
  requested.request({540, 960});
  EXPECT_EQ(requested.target(), glm::ivec2(540, 960));
  EXPECT_EQ(requested.frame(), (engine::WindowFrame{{0, 0}, {1920, 1080}}));
}

TEST(RenderTargetSize, FollowsTheWindowUntilARequest) {
  RenderTargetSize size({540, 960});
  EXPECT_EQ(size.target(), glm::ivec2(540, 960));
  size.resizeWindow({600, 1000});
  EXPECT_EQ(size.target(), glm::ivec2(600, 1000));
  EXPECT_FALSE(size.requested());
}

TEST(RenderTargetSize, ARequestHoldsThroughWindowResizesUntilTheNextOne) {
  RenderTargetSize size({540, 960});
  size.request({270, 480});
  EXPECT_TRUE(size.requested());
  size.resizeWindow({800, 1200});
  EXPECT_EQ(size.target(), glm::ivec2(270, 480));
  EXPECT_EQ(size.window(), glm::ivec2(800, 1200));
  // The window passing through the requested size does not end the request.
  size.resizeWindow({270, 480});
  size.resizeWindow({300, 500});
  EXPECT_EQ(size.target(), glm::ivec2(270, 480));

  size.request({405, 720});
  EXPECT_EQ(size.target(), glm::ivec2(405, 720));
}

TEST(RenderTargetSize, ARequestForTheWindowsOwnSizeLetsTheTargetFollowItAgain) {
  RenderTargetSize size({540, 960});
  size.request({270, 480});
  size.request({540, 960});
  EXPECT_FALSE(size.requested());
  size.resizeWindow({600, 1000});
  EXPECT_EQ(size.target(), glm::ivec2(600, 1000));
}

TEST(HeadlessResolution, ARequestSizesTheScreenAndWhatFollowsIt) {
  engine::LaunchOptions options;
  options.size = glm::ivec2(540, 960);
  engine::HeadlessFrontend frontend(options);
  engine::Engine engine({.screenWidth = frontend.screenSize().x, .screenHeight = frontend.screenSize().y});
  frontend.installServices(engine);
  auto& canvas = engine.scene().create("Canvas").add<engine::ui::Canvas>();
  canvas.scaleMode = engine::ui::ScaleMode::FixedScale;

  engine::Screen& screen = engine.service<engine::Screen>();
  screen.setResolution(270, 480, true);
  EXPECT_EQ(screen.width, 270);
  EXPECT_EQ(screen.height, 480);
  EXPECT_TRUE(screen.fullscreen);
  engine.step(1.0 / 60);
  frontend.endFrame(engine);
  EXPECT_EQ(canvas.size(), engine::Vec2(270, 480));
}

}  // namespace

// A resolution request on the desktop, through the real window (needs a display; ./test
// provides one with xvfb-run): the frame is drawn at the requested size and stretched over
// the window, and a tap lands on the widget that shows under it in the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <glm/gtx/string_cast.hpp>

#include "engine/app/desktop/desktop_frontend.h"
#include "engine/backends/desktop/gl_api.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "tests/gl_driver_pin.h"
#include "testkit/display.h"

namespace {

constexpr glm::ivec2 kWindow{320, 480};
const engine::Colour kClear{0.1f, 0.1f, 0.5f, 1.0f};
const engine::Colour kPanel{0.1f, 0.9f, 0.2f, 1.0f};
// The panel's place as fractions of the screen, so it covers the same part at any size.
constexpr glm::vec2 kPanelLow{0.25f, 0.25f}, kPanelHigh{0.75f, 0.5f};

// The window's picture as it was last shown, rows bottom first like screen rectangles.
struct WindowPicture {
  glm::ivec2 size;
  std::vector<unsigned char> rgba;
  glm::ivec3 at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

bool near(glm::ivec3 actual, engine::Colour expected, int tolerance = 3) {
  const glm::ivec3 want = glm::ivec3(glm::round(glm::vec3(expected) * 255.0f));
  return glm::all(glm::lessThanEqual(glm::abs(actual - want), glm::ivec3(tolerance)));
}

// Width and height from a PNG file's header.
glm::ivec2 pngSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  in.read(reinterpret_cast<char*>(header), sizeof header);
  auto word = [&](int at) { return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 | int(header[at + 3]); };
  return {word(16), word(20)};
}

class StretchedTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    engine::Log::setEcho(false);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::LaunchOptions options;
    options.size = kWindow;
    std::string whyNot;
    frontend_ = engine::DesktopFrontend::open(options, {}, {}, engine::spriteTable(), whyNot);  // a panel alone: no labels
    ASSERT_TRUE(frontend_) << whyNot;
    ASSERT_EQ(frontend_->screenSize(), kWindow) << "the test reads the window as drawable pixels";
    engine_ = std::make_unique<engine::Engine>(
        engine::EngineOptions{.screenWidth = kWindow.x, .screenHeight = kWindow.y});
    engine_->service<engine::Input>();
    engine_->service<engine::SceneDrawer>().clearColour = kClear;
    frontend_->installServices(*engine_);
    buildPanel();
  }
  void TearDown() override {
    engine_.reset();
    frontend_.reset();
    std::filesystem::remove(shot_);
    engine::Log::setEcho(true);
  }

  void buildPanel() {
    engine::SceneObject& canvasObject = engine_->scene().create("Canvas");
    auto& canvas = canvasObject.add<engine::ui::Canvas>();
    canvas.designSize = glm::vec2(kWindow);
    engine::SceneObject& panel = engine_->scene().create("Panel", &canvasObject);
    auto& rect = panel.add<engine::ui::Rect>();
    rect.setAnchors(kPanelLow, kPanelHigh);
    rect.setInsetLow(glm::vec2(0.0f));
    rect.setInsetHigh(glm::vec2(0.0f));
    panel.add<engine::ui::Image>().colour = kPanel;
    panel.add<engine::ui::Button>().onClick.add([this] { ++clicks_; });
  }

  void frame() {
    ASSERT_TRUE(frontend_->beginFrame(*engine_));
    engine_->step(1.0 / 60);
    frontend_->endFrame(*engine_);
  }

  static glm::ivec2 drawableSize() {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &size.x, &size.y);
    return size;
  }

  // What the window was last given: the back buffer just swapped, which Mesa's software
  // driver (the one under Xvfb) keeps, as it shows a frame by copying it to the window. Its
  // front buffer reads back black there.
  static WindowPicture window() {
    const auto [w, h] = drawableSize();
    WindowPicture picture{{w, h}, std::vector<unsigned char>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    return picture;
  }

  // Every sample of the window more than a few pixels from the panel's edge shows the panel
  // or the clear colour, whichever the panel's place in the window says.
  static void expectPanelCovers(const WindowPicture& picture) {
    const glm::vec2 low = kPanelLow * glm::vec2(picture.size), high = kPanelHigh * glm::vec2(picture.size);
    int wrong = 0;
    for (int y = 1; y < picture.size.y; y += 6)
      for (int x = 1; x < picture.size.x; x += 6) {
        const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
        const glm::vec2 toEdge = glm::min(glm::abs(p - low), glm::abs(p - high));
        if (toEdge.x < 4 || toEdge.y < 4) continue;
        const bool inside = glm::all(glm::greaterThan(p, low)) && glm::all(glm::lessThan(p, high));
        if (!near(picture.at(x, y), inside ? kPanel : kClear, 4)) {
          if (++wrong <= 5)
            ADD_FAILURE() << "window pixel " << x << "," << y << " is " << glm::to_string(picture.at(x, y))
                          << ", expected " << (inside ? "the panel" : "the clear colour");
        }
      }
    EXPECT_EQ(wrong, 0);
  }

  glm::ivec2 screenshotSize() {
    const std::string error = frontend_->screenshots()(shot_.string());
    EXPECT_EQ(error, "");
    return pngSize(shot_);
  }

  // A left click at a point in SDL's window coordinates (y down), through the event queue.
  void clickAt(glm::ivec2 windowPoint) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event event{};
      event.type = type;
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = windowPoint.x;
      event.button.y = windowPoint.y;
      SDL_PushEvent(&event);
      frame();
    }
  }

  engine::Screen& screen() { return engine_->service<engine::Screen>(); }

  std::unique_ptr<engine::DesktopFrontend> frontend_;  // outlives the engine: declared first
  std::unique_ptr<engine::Engine> engine_;
  std::filesystem::path shot_ =
      std::filesystem::temp_directory_path() / ("stretched_target_" + std::to_string(::getpid()) + ".png");
  int clicks_ = 0;
};

TEST_F(StretchedTargetTest, AHalfSizeTargetIsStretchedOverTheWholeWindow) {
  frame();
  expectPanelCovers(window());
  EXPECT_EQ(screenshotSize(), kWindow);

  screen().setResolution(kWindow.x / 2, kWindow.y / 2, true);
  EXPECT_EQ(glm::ivec2(screen().width, screen().height), kWindow / 2) << "the game sees the target at once";
  frame();
  frame();
  const WindowPicture stretched = window();
  ASSERT_EQ(stretched.size, kWindow) << "the window keeps its size";
  expectPanelCovers(stretched);
  EXPECT_EQ(screenshotSize(), kWindow / 2) << "screenshots are the target as drawn";

  // Filtered, not repeated: across the panel's left edge the two window pixels of one
  // target pixel differ somewhere, where a nearest copy would make every pair equal.
  const int row = kWindow.y * 3 / 8, edge = kWindow.x / 4;
  bool blended = false;
  for (int x = edge - 6; x < edge + 6; x += 2)
    blended = blended || glm::any(glm::greaterThan(glm::abs(stretched.at(x, row) - stretched.at(x + 1, row)), glm::ivec3(8)));
  EXPECT_TRUE(blended);

  screen().setResolution(kWindow.x, kWindow.y, true);
  frame();
  EXPECT_EQ(screenshotSize(), kWindow) << "a request for the window's size draws at the window's size again";
}

TEST_F(StretchedTargetTest, ATapLandsOnTheWidgetShownUnderItInTheWindow) {
  screen().setResolution(kWindow.x / 2, kWindow.y / 2, true);
  frame();
  // Below and left of the panel in the window; in unscaled target pixels it would be on it.
  clickAt({60, kWindow.y - 100});
  EXPECT_EQ(clicks_, 0);
  // On the panel in the window; in unscaled target pixels it would be above the half-size panel.
  clickAt({200, kWindow.y - 200});
  EXPECT_EQ(clicks_, 1);
}

TEST_F(StretchedTargetTest, AWindowResizeKeepsTheRequestedTarget) {
  screen().setResolution(kWindow.x / 2, kWindow.y / 2, true);
  frame();
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 600);
  // The window system takes its time to report the new size.
  for (int i = 0; i < 50 && drawableSize() != glm::ivec2(400, 600); ++i) {
    SDL_Delay(10);
    frame();
  }
  if (drawableSize() != glm::ivec2(400, 600)) GTEST_SKIP() << "this display does not resize windows";
  // The frontend hears of it through the next frames' events; the tap below fails if it has not.
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(glm::ivec2(screen().width, screen().height), kWindow / 2);
  expectPanelCovers(window());
  EXPECT_EQ(screenshotSize(), kWindow / 2);
  clickAt({250, 600 - 250});
  EXPECT_EQ(clicks_, 1);
}

}  // namespace

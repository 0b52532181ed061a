// The built game's screenshot of the demo scene (needs a display; ./test provides one with
// xvfb-run): `supermarket --demo --screenshot FILE --after S` writes a PNG whose UI panel
// shows in its colour where the layout puts it, over a 3D scene that is not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/image.h"
#include "engine/ui/visual.h"
#include "engine/ui/ui_input.h"
#include "templates/demo_scene.h"
#include "tests/draw/desktop/picture_checks.h"
#include "testkit/read_png.h"
#include "testkit/display.h"

namespace fs = std::filesystem;

namespace {

struct Finished {
  int status = -1;
  std::string output;
};

Finished runCommand(const std::string& command, const fs::path& log) {
  Finished r;
  r.status = std::system((command + " > \"" + log.string() + "\" 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  r.output = text.str();
  return r;
}

class DemoScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_DISPLAY();
    dir_ = fs::temp_directory_path() / ("demo_screenshot_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }
  fs::path dir_;
};

TEST_F(DemoScreenshotTest, ShowsThePanelOverTheScene) {
  const fs::path game = fs::path(TEST_BINARY_DIR) / "supermarket";
  ASSERT_TRUE(fs::exists(game)) << game << " is not built";
  const fs::path shot = dir_ / "demo.png";
  // The game's own leak check is not this test's business: the GL driver it unloads at exit
  // leaves blocks the leak checker cannot name (tests/gl_driver_pin.h is the in-process cure).
  const Finished r = runCommand("ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" \"" + game.string() + "\" --demo --size 540x960 --screenshot \"" + shot.string() +
                        "\" --after 0.5 --data-dir \"" + (dir_ / "data").string() + "\"",
                    dir_ / "log.txt");
  ASSERT_EQ(r.status, 0) << r.output;
  const engine::Image image = engine::test::readPng(shot);
  ASSERT_FALSE(image.empty()) << "no PNG at " << shot << "\n" << r.output;

  // Where the layout puts the panel on a screen of the picture's size.
  engine::Log::setEcho(false);
  engine::EngineOptions options;
  options.screenWidth = image.width;
  options.screenHeight = image.height;
  engine::Engine layout(options);
  buildDemoScene(layout);
  layout.frames(1);
  engine::SceneObject* panel = layout.scene().find(kDemoPanelPath);
  ASSERT_NE(panel, nullptr);
  const auto rect = engine::uiScreenRect(*panel);
  ASSERT_TRUE(rect);
  checkScreenshot(image, *rect, panel->get<engine::ui::Image>()->colour,
                  layout.service<engine::SceneDrawer>().clearColour);
  engine::Log::setEcho(true);
}

}  // namespace

// Pictures of the three dialogs in the booted game, to look at: the settings dialog (music
// switched off, so both looks of a switch show) and half way through its close, the quit
// dialog, the pause dialog over an order, and the pause countdown.
//   dialog_shots DIR [--size WxH]
//   writes DIR/settings.png, closing.png, leave.png, pause.png, countdown.png
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "testkit/store_session.h"
#include "ui/ui_manager.h"
#include "ui/ui_pause.h"
#include "ui/ui_settings.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// Steps are whole frames, so the time is rounded up to the next one: 0.1 s takes about six steps.
// Animations advance only here, which makes the moment of each picture repeatable.
void run(engine::Engine& engine, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) engine.step(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Dialogs";
  std::filesystem::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      // The increment consumes the size, so the loop does not take it for the folder. Both numbers
      // must parse.
      if (std::sscanf(argv[++i], "%dx%d", &window.width, &window.height) != 2) return 2;
    } else if (dir.empty() && !arg.starts_with("-")) {
      dir = arg;
    } else {
      // An unknown option or a second folder clears the first, which leads to the usage message
      // below.
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: %s DIR [--size WxH]\n", argv[0]);
    return 2;
  }
  std::error_code made;
  std::filesystem::create_directories(dir, made);

  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.presentToWindow = false;
  rendering.paintLabel = paintProductLabel;
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;

  engine::Engine engine;
  // The drawable size is in pixels and can differ from the window size asked for on a dense
  // display, so the screen and the renderer both use this one.
  const glm::ivec2 size = sdl->drawableSize();
  auto& screen = engine.service<engine::Screen>();
  screen.width = size.x;
  screen.height = size.y;
  buildMainScene(engine);
  if (!bootStore(engine)) {
    std::fprintf(stderr, "dialog_shots: the game did not boot\n");
    return 1;
  }
  UIManager& ui = *UIManager::Instance();

  int failed = 0;
  // Draws the list left by the last step without stepping the engine, so run() has to come first.
  // A failed save is counted and the remaining pictures are still tried.
  auto shoot = [&](const char* file) {
    renderer->render(engine.service<engine::FrameDrawList>().list, size.x, size.y);
    const std::filesystem::path out = dir / file;
    if (engine::saveScreenshot(*renderer, out.string())) std::printf("%s\n", out.c_str());
    else ++failed;
  };

  ui.UIState(UISTATE::SETTINGS, 0);
  // Lets the dialog open before the switch is flipped; the next wait lets the switch settle.
  run(engine, 0.2);
  if (ui.uiSettings)
    if (engine::ui::Toggle* music = ui.uiSettings->Switch(UISettings::kMusic)) music->setOn(false);
  run(engine, 0.5);
  shoot("settings.png");
  if (ui.uiSettings) ui.uiSettings->Accept();
  // Short on purpose: a longer wait would miss the dialog in motion.
  run(engine, 0.1);
  shoot("closing.png");  // half way through the close
  // Lets the close finish, so the settings dialog is not in the next picture.
  run(engine, 0.5);

  ui.UIState(UISTATE::LEAVE, 0);
  run(engine, 0.5);
  shoot("leave.png");
  // Back to the menu, so the order does not start under the quit dialog.
  ui.UIState(UISTATE::MENU, 0);
  run(engine, 0.2);

  if (!startOrder(*GameManager::Instance())) return 1;
  // Gives the order a second to get under way before the pause covers it.
  run(engine, 1.0);
  ui.OpenPause();
  run(engine, 0.5);
  shoot("pause.png");
  if (ui.uiPause) ui.uiPause->Resume();
  // Resuming starts a countdown; the picture is taken 0.8 s into it.
  run(engine, 0.8);
  shoot("countdown.png");

  return failed == 0 ? 0 : 1;
}

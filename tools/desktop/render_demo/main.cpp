// The renderer's example: a window showing a stocked aisle, the packing box and a UI screen.
//   render_demo                     runs until the window is closed (or Escape)
//   render_demo --screenshot FILE   draws one frame, writes it as PNG and quits
//   options: --size WxH, --products N, --msaa N, --fullscreen
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/log.h"
#include "engine/render/screenshot.h"
#include "templates/products/product_label.h"
#include "templates/sample_frame.h"
#include "templates/sprites/game_sprites.h"

int main(int argc, char** argv) {
  std::string screenshot;
  engine::WindowOptions window;
  window.title = "Supermarket render demo";
  SampleFrameOptions frame;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.paintLabel = paintProductLabel;
  rendering.atlases = gameAtlases();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--screenshot" && hasValue) {
      screenshot = argv[++i];
    } else if (arg == "--size" && hasValue) {
      if (std::sscanf(argv[++i], "%dx%d", &window.width, &window.height) != 2) return 2;
    } else if (arg == "--products" && hasValue) {
      frame.products = std::atoi(argv[++i]);
    } else if (arg == "--msaa" && hasValue) {
      rendering.msaaSamples = std::atoi(argv[++i]);
    } else if (arg == "--fullscreen") {
      window.fullscreen = true;
    } else {
      std::fprintf(stderr, "usage: %s [--screenshot FILE] [--size WxH] [--products N] [--msaa N] [--fullscreen]\n", argv[0]);
      return 2;
    }
  }

  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;

  for (bool running = true; running;) {
    for (const engine::PlatformEvent& event : sdl->pollEvents()) {
      if (std::holds_alternative<engine::QuitEvent>(event)) running = false;
      if (const auto* key = std::get_if<engine::KeyEvent>(&event); key && key->key == engine::Key::Back) running = false;
    }
    const glm::ivec2 size = sdl->drawableSize();
    frame.width = size.x;
    frame.height = size.y;
    renderer->render(sampleFrame(frame), size.x, size.y);
    if (!screenshot.empty()) return engine::saveScreenshot(*renderer, screenshot) ? 0 : 1;
    sdl->present();
  }
  return 0;
}

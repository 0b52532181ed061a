#pragma once
// What the picture tools share: a hidden window of the asked size, a renderer that draws into
// an offscreen target of that size (with the products' labels painted), and the engine's
// screen measuring the same.
//   const auto dir = pictureFolder(argc, argv, window);  // "DIR [--size WxH]"
//   auto pictures = openPictureWindow(window, engine);
//   if (!pictures) return 1;
//   pictures->renderer->render(list, pictures->size.x, pictures->size.y);
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "templates/products/product_label.h"
#include "templates/products/product_picture.h"
#include "templates/sprites/game_sprites.h"

struct PictureWindow {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
  glm::ivec2 size{0};
};

// Empty when no window or renderer can be made (the reason is logged).
inline std::optional<PictureWindow> openPictureWindow(const engine::WindowOptions& options, engine::Engine& engine) {
  PictureWindow made;
  made.window = engine::SdlWindow::open(options);
  if (!made.window) return std::nullopt;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.presentToWindow = false;
  rendering.paintLabel = paintProductLabel;
  rendering.atlases = gameAtlases();
  rendering.paintPicture = productPicturePainter(std::nullopt);
  made.renderer = engine::GlRenderer::create(std::move(rendering));
  if (!made.renderer) return std::nullopt;
  made.size = made.window->drawableSize();
  auto& screen = engine.service<engine::Screen>();
  screen.width = made.size.x;
  screen.height = made.size.y;
  return made;
}

// The folder of "TOOL DIR [--size WxH]", made if missing, with the size put in `window`; empty
// after the usage line on standard error when the arguments are not that.
inline std::optional<std::filesystem::path> pictureFolder(int argc, char** argv, engine::WindowOptions& window) {
  std::filesystem::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &window.width, &window.height) == 2) {
      ++i;
    } else if (dir.empty() && !arg.starts_with("-")) {
      dir = arg;
    } else {
      dir.clear();
      break;
    }
  }
  if (dir.empty()) {
    std::fprintf(stderr, "usage: %s DIR [--size WxH]\n", argc > 0 ? argv[0] : "picture tool");
    return std::nullopt;
  }
  std::error_code made;
  std::filesystem::create_directories(dir, made);
  return dir;
}

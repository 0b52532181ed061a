// The UI kit's sample screens as pictures, one PNG per sample and screen size, to look at
// side by side: phones small and large, a tall phone and a 4:3 tablet.
//   ui_gallery OUT_DIR [--size WxH]...   (default sizes: 540x960 1080x1920 1080x2340 1536x2048)
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "templates/ui_kit/gallery.h"
#include "templates/sprites/game_sprites.h"

namespace {

struct Size {
  int width, height;
};

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s OUT_DIR [--size WxH]...\n", program);
  return 2;
}

// One sample at one size: built in a fresh engine, settled, drawn and saved.
bool shoot(engine::GlRenderer& renderer, const kit::GallerySample& sample, Size size, const std::filesystem::path& dir) {
  engine::EngineOptions options;
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  engine::Engine engine(options);
  sample.build(engine);
  engine.frames(30);  // switches and presses settle
  if (!sample.pressed.empty() && !kit::holdDown(engine, sample.pressed))
    engine::Log::warning("ui_gallery: nothing to press at " + std::string(sample.pressed));
  renderer.render(engine.service<engine::FrameDrawList>().list, size.width, size.height);
  const std::string file = std::string(sample.name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
  const bool saved = engine::saveScreenshot(renderer, (dir / file).string());
  if (saved) std::printf("%s\n", (dir / file).c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]).starts_with("-")) return usage(argv[0]);
  const std::filesystem::path dir = argv[1];
  std::vector<Size> sizes;
  for (int i = 2; i < argc; ++i) {
    Size s{};
    if (std::string_view(argv[i]) != "--size" || i + 1 >= argc || std::sscanf(argv[++i], "%dx%d", &s.width, &s.height) != 2 ||
        s.width <= 0 || s.height <= 0)
      return usage(argv[0]);
    sizes.push_back(s);
  }
  if (sizes.empty()) sizes = {{540, 960}, {1080, 1920}, {1080, 2340}, {1536, 2048}};
  std::error_code failed;
  std::filesystem::create_directories(dir, failed);
  if (failed) {
    std::fprintf(stderr, "ui_gallery: cannot make %s: %s\n", dir.c_str(), failed.message().c_str());
    return 1;
  }

  engine::WindowOptions window = engine::WindowOptions::forPictures(270, 480);
  window.title = "UI gallery";
  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  engine::GlRendererOptions rendering;
  rendering.presentToWindow = false;
  rendering.atlases = gameAtlases();
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;

  bool ok = true;
  for (const kit::GallerySample& sample : kit::gallerySamples())
    for (const Size& size : sizes) ok = shoot(*renderer, sample, size, dir) && ok;
  return ok ? 0 : 1;
}

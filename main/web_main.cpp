// The game in a browser page: the window is the page's canvas, the content (with its baked
// atlases) comes with the page's data, the data folder is the page's persistent storage (mounted by the page
// before this runs). The page's own script drives the game through the driver bridge.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "autoplay/autoplay_command.h"
#include "engine/app/desktop/desktop_frontend.h"
#include "engine/app/web/browser_run.h"
#include "engine/engine.h"
#include "templates/game_app.h"
#include "templates/products/product_label.h"
#include "templates/sprites/game_sprites.h"
#include "templates/products/product_picture.h"

int main() {
  EM_ASM({ performance.mark('game: main'); });
  engine::LaunchOptions options;
  options.title = "Supermarket";
  options.dataFolderName = "supermarket";
  options.contentDir = "/content";  // where the page's data puts them (web/CMakeLists.txt)
  options.dataDir = "/data";
  // The canvas fills the page; the drawing buffer gets the device's pixels (high-DPI).
  options.size = glm::ivec2(EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; }));

  std::string whyNot;
  std::unique_ptr<engine::Frontend> frontend = engine::DesktopFrontend::open(
      options, paintProductLabel, productPicturePainter(options.contentDir), gameSprites(), whyNot);
  if (!frontend) {
    std::fprintf(stderr, "The game cannot draw in this browser: %s.\n", whyNot.c_str());
    return 1;
  }
  engine::AppSetup setup = storeAppSetup();  // a person, or the page's script, plays here
  auto build = std::move(setup.buildScene);
  setup.buildScene = [build](engine::Engine& engine) {
    build(engine);
    addAutoplayCommand(engine);
  };
  return engine::runInBrowser(options, std::move(frontend), std::move(setup)) ? 0 : 1;
}

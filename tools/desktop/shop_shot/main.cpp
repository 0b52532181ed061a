// Pictures of the skin shop as the game shows it: the real main scene booted to the menu, then
// switched to the shop, at several screen sizes, in the states worth looking at.
//   shop_shot DIR [--size WxH]...   writes DIR/shop_<state>_<W>x<H>.png
// States: "new" (a new player with 5000 coins), "rolling" (a purchase's roulette under way),
// "page2" (the second page), "soldout" (every skin owned).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "gameplay/game_manager.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "testkit/store_session.h"
#include "ui/ui_manager.h"
#include "ui/ui_shop.h"

namespace {

// Takes one picture for each pairing of state and size. The window and renderer are made once and
// shared, while shoot() builds a new engine and main scene for each picture. It boots the store,
// opens the shop, lets the state's arrange function act on it, then draws and saves the result.
// The order matters, since arrange needs the opened shop.
struct Size {
  int width, height;
};

// name becomes part of the file name. arrange is a plain function pointer, so the lambdas in the
// table cannot capture and get the engine and shop as arguments.
struct State {
  const char* name;
  void (*arrange)(engine::Engine&, UIShop&);
};

void Wait(engine::Engine& engine, double seconds) { engine.advance(seconds); }

// The waits run on the engine's clock: "rolling" stops 2 seconds into a purchase, while "soldout"
// gives each of its five purchases 6 seconds before the next.
const State kStates[] = {
    {"new", [](engine::Engine&, UIShop&) {}},
    {"rolling", [](engine::Engine& e, UIShop& shop) { shop.BuySkin(); Wait(e, 2.0); }},
    {"page2", [](engine::Engine& e, UIShop& shop) { shop.Next(false); Wait(e, 1.0); }},
    {"soldout", [](engine::Engine& e, UIShop& shop) {
       for (int i = 0; i < 5; ++i) {
         GameManager::Instance()->Money(100000);
         shop.BuySkin();
         Wait(e, 6.0);
       }
       shop.Next(false);
       Wait(e, 1.0);
       shop.Next(false);
       Wait(e, 1.0);
     }},
};

bool shoot(engine::GlRenderer& renderer, const State& state, Size size, const std::filesystem::path& dir) {
  engine::EngineOptions options;
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  engine::Engine engine(options);
  // The size is set here as well as in the options, before the scene is built; the window's own
  // 270x480 plays no part in it.
  auto& screen = engine.service<engine::Screen>();
  screen.width = size.width;
  screen.height = size.height;
  buildMainScene(engine);
  if (!bootStore(engine)) return false;
  engine::Ref<UIManager> ui = UIManager::Instance();
  GameManager::Instance()->Money(5000);
  ui->UIState(UISTATE::SHOP, 0);
  Wait(engine, 0.5);
  UIShop* shop = ui->shop ? ui->shop->get<UIShop>() : nullptr;
  if (!shop) return false;
  state.arrange(engine, *shop);
  // One more frame after arrange, so that the draw list shows the state it left behind.
  engine.step(1.0 / 60);
  renderer.render(engine.service<engine::FrameDrawList>().list, size.width, size.height);
  const std::string file = std::string("shop_") + state.name + "_" + std::to_string(size.width) + "x" +
                           std::to_string(size.height) + ".png";
  const bool saved = engine::saveScreenshot(renderer, (dir / file).string());
  if (saved) std::printf("%s\n", (dir / file).c_str());
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]).starts_with("-")) {
    std::fprintf(stderr, "usage: %s DIR [--size WxH]...\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::vector<Size> sizes;
  for (int i = 2; i + 1 < argc; i += 2) {
    Size s{};
    if (std::string_view(argv[i]) != "--size" || std::sscanf(argv[i + 1], "%dx%d", &s.width, &s.height) != 2) return 2;
    sizes.push_back(s);
  }
  // With these defaults, four states at four sizes make 16 pictures.
  if (sizes.empty()) sizes = {{540, 960}, {1080, 1920}, {1080, 2340}, {1536, 2048}};
  std::error_code made;
  std::filesystem::create_directories(dir, made);

  engine::WindowOptions window = engine::WindowOptions::forPictures(270, 480);
  window.title = "Shop";
  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.presentToWindow = false;
  rendering.paintLabel = paintProductLabel;
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;
  bool ok = true;
  // shoot() stands before && ok, so a failure does not stop the remaining pictures but still makes
  // the exit code 1.
  for (const State& state : kStates)
    for (const Size& size : sizes) ok = shoot(*renderer, state, size, dir) && ok;
  return ok ? 0 : 1;
}

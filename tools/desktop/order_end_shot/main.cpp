// Pictures of the screens that end an order and a day, as the booted game shows them over the
// store: the win screen for a perfect, a partly done and a failed order, and the day's result
// in its three button layouts.
//   order_end_shot OUT_DIR [--size WxH]...   (default sizes: 540x960 1080x1920 1080x2340 1536x2048)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "testkit/order_end.h"
#include "testkit/store_session.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int32_t kProducts[] = {101, 401, 901, 1101, 305};  // of the store's catalogue

struct Size {
  int width, height;
};

struct Line {
  int32_t quantity;
  int32_t picked;
};

// A won order: its lines (of the products above, in order) and the offer shown.
struct WinCase {
  const char* name;
  std::vector<Line> lines;
  bool triple;
};

// A day's end: its counters as the win screen left them.
struct ResultCase {
  const char* name;
  int32_t orders, lines, matched, earning;
};

const WinCase kWins[] = {
    {"win_awesome", {{2, 2}, {1, 1}, {3, 3}, {1, 1}, {2, 2}}, false},
    {"win_well_done", {{2, 2}, {1, 0}, {3, 5}}, true},
    {"win_dont_give_up", {{2, 1}, {1, 0}}, false},
};
const ResultCase kResults[] = {
    {"result_perfect", 4, 10, 10, 700},
    {"result_partial", 4, 10, 7, 550},
    {"result_none", 3, 6, 0, 150},
};

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s OUT_DIR [--size WxH]...\n", program);
  return 2;
}

void seconds(engine::Engine& engine, double s) {
  for (double t = 0; t < s - 1e-9; t += kFrame) engine.step(kFrame);
}

// A seed whose first draw falls on the wanted side of one half (the offer the screen picks).
uint32_t seedFor(bool triple) {
  for (uint32_t seed = 1;; ++seed)
    if ((engine::Random(seed).value() > 0.5) == triple) return seed;
}

void showWin(engine::Engine& engine, GameManager& game, const WinCase& c) {
  std::vector<ItemData> lines;
  for (size_t i = 0; i < c.lines.size() && i < std::size(kProducts); ++i) {
    lines.push_back({.itemID = kProducts[i], .camID = 1, .quantity = c.lines[i].quantity, .brandID = {}});
    pickProducts(engine.scene(), game, int(i) + 1, kProducts[i], c.lines[i].picked);
  }
  setOrderLines(game, lines);
  game.NextPos(-1, true);  // the packed box in sight
  finishOrder(game);
  seconds(engine, 2.0 - kFrame);
  engine.service<engine::Random>().seed(seedFor(c.triple));
  seconds(engine, 1.5);
}

void showResult(engine::Engine& engine, GameManager& game, UIManager& ui, const ResultCase& c) {
  game.LastOrder(c.orders);
  game.TotalAllItem(c.lines);
  game.ItemMatch(c.matched);
  game.TotalEarning(c.earning);
  ui.UIState(UISTATE::RESULT, 0);
  seconds(engine, 1.0);
}

bool shoot(engine::GlRenderer& renderer, Size size, const std::filesystem::path& dir, const std::string& name,
           const std::function<void(engine::Engine&, GameManager&, UIManager&)>& show) {
  engine::EngineOptions options;
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  engine::Engine engine(options);
  buildMainScene(engine);
  if (!bootStore(engine)) {
    std::fprintf(stderr, "order_end_shot: the game did not boot\n");
    return false;
  }
  show(engine, *GameManager::Instance(), *UIManager::Instance());
  renderer.render(engine.service<engine::FrameDrawList>().list, size.width, size.height);
  const auto file = dir / (name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
  const bool saved = engine::saveScreenshot(renderer, file.string());
  if (saved) std::printf("%s\n", file.c_str());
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
  if (failed) return usage(argv[0]);

  engine::WindowOptions window = engine::WindowOptions::forPictures(270, 480);
  window.title = "Order end";
  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.presentToWindow = false;
  rendering.paintLabel = paintProductLabel;
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;

  bool ok = true;
  for (const Size& size : sizes) {
    for (const WinCase& c : kWins)
      ok = shoot(*renderer, size, dir, c.name, [&c](engine::Engine& e, GameManager& g, UIManager&) { showWin(e, g, c); }) && ok;
    for (const ResultCase& c : kResults)
      ok = shoot(*renderer, size, dir, c.name,
                 [&c](engine::Engine& e, GameManager& g, UIManager& u) { showResult(e, g, u, c); }) && ok;
  }
  return ok ? 0 : 1;
}

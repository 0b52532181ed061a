// Pictures of the gameplay screen during the first order of day 1, played by input on the
// store's content: the first shelf view with the pick tutorial, after the first pick, the wrong
// and done marks as the camera leaves a view, the box view with the arrange tutorial and Done,
// the box filled with Pack; and the tutorial overlay on its own.
//   order_shot DIR [--size WxH]   writes DIR/pick.png, DIR/picked.png ... DIR/tutorial.png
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
#include "testkit/store_finger.h"
#include "ui/ui_gameplay.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Session {
  engine::Engine& engine;
  engine::GlRenderer& renderer;
  glm::ivec2 size;
  std::filesystem::path dir;
  int failed = 0;

  void frames(int n) const {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  void shot(const char* file) {
    renderer.render(engine.service<engine::FrameDrawList>().list, size.x, size.y);
    const std::filesystem::path out = dir / file;
    if (engine::saveScreenshot(renderer, out.string())) std::printf("%s\n", out.c_str());
    else ++failed;
  }
};

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Order";
  std::filesystem::path dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &window.width, &window.height) != 2) return 2;
    } else if (dir.empty() && !arg.starts_with("-")) {
      dir = arg;
    } else {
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
  StoreFinger finger(engine);
  Session s{engine, *renderer, sdl->drawableSize(), dir};
  auto& screen = engine.service<engine::Screen>();
  screen.width = s.size.x;
  screen.height = s.size.y;

  buildMainScene(engine);
  if (!bootStore(engine)) return 1;
  GameManager& game = *GameManager::Instance();
  const std::vector<ItemData> lines(game.CurrentOrder().begin(), game.CurrentOrder().end());
  if (lines.empty() || !startOrder(game)) return 1;

  const auto failed = [](const std::string& why) {
    std::fprintf(stderr, "order_shot: %s\n", why.c_str());
    return 1;
  };
  if (!finger.framesUntil([&] { return cameraOn(game, lines.front().camID); })) return failed("the camera never arrived");
  s.frames(30);
  s.shot("pick.png");
  // The first product of the first line, then the rest of the order; a shot as the camera is
  // about to leave a view.
  ItemData first = lines.front();
  first.quantity = 1;
  if (const std::string why = finger.pickLine(first, 1); !why.empty()) return failed(why);
  s.frames(20);
  s.shot("picked.png");
  for (size_t n = 0; n < lines.size(); ++n) {
    if (const std::string why = finger.pickLine(lines[n], int(n) + 1); !why.empty()) return failed(why);
    if (n + 1 < lines.size() && lines[n + 1].camID != lines[n].camID) {
      s.frames(20);
      s.shot("leaving.png");
    }
  }
  if (!finger.framesUntil([&] { return cameraOn(game, 0); })) return failed("the camera never turned to the box");
  s.frames(60);
  s.shot("arrange.png");
  for (Item* item : productsInCart(game))
    if (const std::string why = finger.dropInBox(*item); !why.empty()) return failed(why);
  s.frames(30);
  s.shot("arranged.png");

  if (engine::Ref<UIManager> ui = UIManager::Instance()) {
    if (ui->gameplay) ui->gameplay->setActive(false);
    if (ui->tutorial) ui->tutorial->setActive(true);
    s.frames(40);
    s.shot("tutorial.png");
  }
  return s.failed == 0 ? 0 : 1;
}

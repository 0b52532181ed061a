// Pictures of the gameplay screen during the first order of day 1, played by input on the
// store's content: the first shelf view with the pick tutorial, after the first pick, the wrong
// and done marks as the camera leaves a view, the box view with the arrange tutorial and Done,
// the box filled with Pack; and the tutorial overlay on its own.
//   order_shot DIR [--size WxH]   writes DIR/pick.png, DIR/picked.png ... DIR/tutorial.png
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "gameplay/level_controller.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "testkit/finger.h"
#include "testkit/store_session.h"
#include "ui/ui_gameplay.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPatience = 900;  // frames any wait may take

struct Session {
  engine::Engine& engine;
  engine::GlRenderer& renderer;
  glm::ivec2 size;
  std::filesystem::path dir;
  int failed = 0;

  GameManager& game() const { return *GameManager::Instance(); }
  engine::Input& input() const { return engine.service<engine::Input>(); }
  void frames(int n) const {
    for (int i = 0; i < n; ++i) engine.step(kFrame);
  }
  bool until(const std::function<bool()>& done) const {
    for (int i = 0; i < kPatience && !done(); ++i) engine.step(kFrame);
    return done();
  }
  void shot(const char* file) {
    renderer.render(engine.service<engine::FrameDrawList>().list, size.x, size.y);
    const std::filesystem::path out = dir / file;
    if (engine::saveScreenshot(renderer, out.string())) std::printf("%s\n", out.c_str());
    else ++failed;
  }
  engine::Vec2 screenOf(engine::Vec3 world) const { return engine::Vec2(game().cam->worldToScreen(world)); }
  void tap(engine::Vec2 at) const {
    input().pointerDown(at);
    frames(1);
    input().pointerUp(at);
    frames(1);
  }
  bool pick(const ItemData& line) const {
    Item* item = nearestShelfProduct(game(), line.itemID);
    if (!item) return false;
    tap(screenOf(item->transform().position()));
    return item->isClicked;
  }
  void drop(Item& item) const {
    const engine::Vec3 from = item.transform().position();
    const engine::Vec2 grip = screenOf(from);
    engine::Vec3 over = game().levelController->closeBox->object().transform().position();
    over.y = Item::kDragHeight;
    const engine::Vec2 to = screenOf(pointAtDepthAbove(*game().cam, game().cam->worldToScreen(from).z, over));
    input().pointerDown(grip);
    frames(1);
    for (int i = 1; i <= 8; ++i) {
      input().pointerMove(glm::mix(grip, to, float(i) / 8.f));
      frames(1);
    }
    input().pointerUp(to);
    frames(90);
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
  Session s{engine, *renderer, sdl->drawableSize(), dir};
  auto& screen = engine.service<engine::Screen>();
  screen.width = s.size.x;
  screen.height = s.size.y;

  buildMainScene(engine);
  if (!bootStore(engine)) return 1;
  GameManager& game = s.game();
  const std::vector<ItemData> lines(game.CurrentOrder().begin(), game.CurrentOrder().end());
  if (lines.empty() || !startOrder(game)) return 1;

  if (!s.until([&] { return cameraOn(game, lines.front().camID); })) return 1;
  s.frames(30);
  s.shot("pick.png");
  if (!s.pick(lines.front())) return 1;
  s.frames(20);
  s.shot("picked.png");

  // The rest of the order's lines; a shot while the camera is about to leave a view.
  for (size_t n = 0; n < lines.size(); ++n) {
    if (!s.until([&] { return cameraOn(game, lines[n].camID); })) return 1;
    while (game.PickList(int(n) + 1)->size() < size_t(lines[n].quantity))
      if (!s.pick(lines[n])) return 1;
    if (n + 1 < lines.size() && lines[n + 1].camID != lines[n].camID) {
      s.frames(20);
      s.shot("leaving.png");
    }
  }
  if (!s.until([&] { return cameraOn(game, 0); })) return 1;
  s.frames(60);
  s.shot("arrange.png");
  for (Item* item : productsInCart(game)) s.drop(*item);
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

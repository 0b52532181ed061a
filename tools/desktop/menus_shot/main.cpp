// Pictures of the screens that lead into an order, in the real main scene as the game boots it:
// the loading screen filling and closing, the main menu (a finished order, the shop's badge),
// the order board, the transition covering the switch to play, and the loading screen of a boot
// stopped by an unreadable stage file. Phones small and large, a tall phone and a 4:3 tablet.
//   menus_shot DIR [--size WxH]...   writes DIR/<screen>_<W>x<H>.png
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/assets.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "engine/ui/rect.h"
#include "gameplay/game_manager.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "ui/ui_manager.h"
#include "ui/ui_menu.h"
#include "ui/ui_order.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kFullDay = 46;  // of the stage file: four orders of 5, 5, 4 and 4 lines

struct Size {
  int width, height;
};

class Shooter {
 public:
  Shooter(engine::GlRenderer& renderer, std::filesystem::path dir) : renderer_(renderer), dir_(std::move(dir)) {}

  bool shoot(engine::Engine& engine, Size size, std::string_view name) {
    renderer_.render(engine.service<engine::FrameDrawList>().list, size.width, size.height);
    const std::filesystem::path file =
        dir_ / (std::string(name) + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png");
    const bool saved = engine::saveScreenshot(renderer_, file.string());
    if (saved) std::printf("%s\n", file.c_str());
    ok_ = ok_ && saved;
    return saved;
  }
  bool ok() const { return ok_; }
  void fail(Size size, const char* what) {
    std::fprintf(stderr, "menus_shot: %dx%d: %s\n", size.width, size.height, what);
    ok_ = false;
  }

 private:
  engine::GlRenderer& renderer_;
  std::filesystem::path dir_;
  bool ok_ = true;
};

void seconds(engine::Engine& engine, double s) {
  for (double t = 0; t < s - 1e-9; t += kFrame) engine.step(kFrame);
}

bool until(engine::Engine& engine, double limit, const std::function<bool()>& done) {
  for (double t = 0; t < limit; t += kFrame) {
    if (done()) return true;
    engine.step(kFrame);
  }
  return done();
}

void tap(engine::Engine& engine, const engine::SceneObject& widget) {
  const engine::ScreenRect r = widget.get<engine::ui::Rect>()->screenRect();
  auto& input = engine.service<engine::Input>();
  input.pointerDown(r.position + r.size * 0.5f);
  engine.step(kFrame);
  input.pointerUp(r.position + r.size * 0.5f);
  engine.step(kFrame);
}

engine::EngineOptions optionsFor(Size size) {
  engine::EngineOptions options;
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  return options;
}

bool closing(const UIManager& ui) {
  const auto* player = ui.loadingScreen ? ui.loadingScreen->get<engine::AnimationPlayer>() : nullptr;
  return player && player->playing() && player->currentState() == "Close";
}

// The boot, the menu, the board, the transition into play.
void shootTheWayIn(Shooter& shots, Size size) {
  engine::Engine engine(optionsFor(size));
  buildMainScene(engine);
  seconds(engine, 0.6);  // the bar on its way
  shots.shoot(engine, size, "loading");
  engine::Ref<UIManager> ui = UIManager::Instance();
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!ui || !game || !until(engine, 15, [&] { return ui->BootFailed() || closing(*ui); }) || ui->BootFailed())
    return shots.fail(size, "the boot never closed its loading screen");
  seconds(engine, 0.2);
  shots.shoot(engine, size, "closing");
  if (!until(engine, 5, [&] { return ui->BootDone(); })) return shots.fail(size, "the boot never showed the menu");

  // A day of four orders with one done (the next has five lines), the next skin affordable.
  {
    GameManager::SaveBatch batch;
    game->Level(kFullDay);
    game->CurrLevel(kFullDay);
    game->LastOrder(1);
    game->Money(6250);
  }
  game->SpawnOrderItems();
  ui->UIState(UISTATE::MENU, 0);
  seconds(engine, 1);
  shots.shoot(engine, size, "menu");

  const auto* menu = ui->mainMenu ? ui->mainMenu->get<UIMenu>() : nullptr;
  if (!menu || !menu->play) return shots.fail(size, "the menu has no Play button");
  tap(engine, menu->play->object());
  seconds(engine, 0.6);
  shots.shoot(engine, size, "order");

  const auto* board = ui->order ? ui->order->get<UIOrder>() : nullptr;
  if (!board || !board->next) return shots.fail(size, "the order board has no Next button");
  tap(engine, board->next->object());
  seconds(engine, 0.15);
  shots.shoot(engine, size, "transition");
}

// A stage file that is not JSON: the boot stops on the loading screen.
void shootTheStoppedBoot(Shooter& shots, Size size) {
  engine::Engine engine(optionsFor(size));
  auto& assets = engine.service<engine::Assets>();
  assets.setFileReader([](const std::filesystem::path& file) -> std::optional<std::string> {
    if (file.filename() == "Stage.json") return std::string("{\n  \"orderData\": [\n    {\"level\": \"Day 1\",}\n  ]\n}");
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  });
  buildMainScene(engine);
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!ui || !until(engine, 15, [&] { return ui->BootFailed(); }))
    return shots.fail(size, "the bad stage file did not stop the boot");
  seconds(engine, 1);
  shots.shoot(engine, size, "error");
}

int usage(const char* program) {
  std::fprintf(stderr, "usage: %s DIR [--size WxH]...\n", program);
  return 2;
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
    std::fprintf(stderr, "menus_shot: cannot make %s: %s\n", dir.c_str(), failed.message().c_str());
    return 1;
  }

  engine::WindowOptions window = engine::WindowOptions::forPictures(270, 480);
  window.title = "Menus";
  auto sdl = engine::SdlWindow::open(window);
  if (!sdl) return 1;
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  rendering.presentToWindow = false;
  rendering.paintLabel = paintProductLabel;
  auto renderer = engine::GlRenderer::create(rendering);
  if (!renderer) return 1;

  Shooter shots(*renderer, dir);
  for (const Size& size : sizes) {
    shootTheWayIn(shots, size);
    shootTheStoppedBoot(shots, size);
  }
  return shots.ok() ? 0 : 1;
}

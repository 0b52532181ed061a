// Pictures of every screen of the game and of the pause dialog, as a player meets them: the
// game is booted and played by the self-playing player (through input, as ./play does without
// a display), stopping on each screen to take its picture; the dialogs are opened over the
// main menu. Beside the pictures, DIR/shots.json says where each screen's title is drawn.
//   screen_shots DIR [--size WxH]   writes DIR/loading.png ... DIR/result.png, DIR/shots.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/order_player.h"
#include "engine/app/driver.h"
#include "engine/app/script_source.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "engine/scene.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/visual.h"
#include "gameplay/game_manager.h"
#include "templates/products/product_label.h"
#include "templates/store/main_scene.h"
#include "ui/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kPatience = 120;  // seconds of game any screen may take to come up

using engine::SceneObject;

// One picture: what to do first, what must show, how long to let it settle, what to do after.
struct Stop {
  const char* name;
  std::function<engine::Ref<SceneObject>(UIManager&)> screen;  // whose title is reported
  std::function<bool(UIManager&)> reached;
  std::function<void(UIManager&)> before = nullptr;
  double settle = 0.6;
  std::function<void(UIManager&)> after = nullptr;
  bool playing = false;  // the player goes on meanwhile
};

bool Shows(const engine::Ref<SceneObject>& screen) { return screen && screen->activeInScene(); }

// The screen's title: its highest shown text that has words in it.
const engine::ui::Text* TitleOf(const SceneObject& screen) {
  const engine::ui::Text* best = nullptr;
  float top = -1e9f;
  for (const engine::ui::Text* text : screen.findAllInChildren<engine::ui::Text>()) {
    if (!text->object().activeInScene() || text->plainText().find_first_not_of(" \n") == std::string::npos) continue;
    const auto rect = engine::uiScreenRect(text->object());
    if (rect && rect->position.y + rect->size.y > top) top = rect->position.y + rect->size.y, best = text;
  }
  return best;
}

std::vector<Stop> Tour() {
  auto state = [](UISTATE s) { return [s](UIManager& ui) { return ui.currState == s && !Shows(ui.raycast); }; };
  auto to = [](UISTATE s) { return [s](UIManager& ui) { ui.UIState(s, 0); }; };
  auto menu = [](UIManager& ui) { ui.UIState(UISTATE::MENU, 0); };
  return {
      {"loading", [](UIManager& ui) { return ui.loadingScreen; }, [](UIManager& ui) { return Shows(ui.raycast) || Shows(ui.mainMenu); },
       nullptr, 0.1},
      {"menu", [](UIManager& ui) { return ui.mainMenu; }, [](UIManager& ui) { return ui.BootDone(); }, nullptr, 1.0},
      {"raycast", [](UIManager& ui) { return ui.mainMenu; }, [](UIManager& ui) { return Shows(ui.raycast); },
       [](UIManager& ui) { ui.RaycastTarget(true); }, 0.0, [](UIManager& ui) { ui.RaycastTarget(false); }},
      {"settings", [](UIManager& ui) { return ui.settings; }, state(UISTATE::SETTINGS), to(UISTATE::SETTINGS), 0.6, menu},
      {"leave", [](UIManager& ui) { return ui.leave; }, state(UISTATE::LEAVE), to(UISTATE::LEAVE), 0.6, menu},
      {"shop", [](UIManager& ui) { return ui.shop; }, state(UISTATE::SHOP), to(UISTATE::SHOP), 0.8, menu},
      {"order", [](UIManager& ui) { return ui.order; }, state(UISTATE::ORDER), nullptr, 0.6, nullptr, true},
      {"transition", [](UIManager& ui) { return ui.transition; },
       [](UIManager& ui) { return Shows(ui.transition); }, nullptr, 0.25, nullptr, true},
      {"gameplay", [](UIManager& ui) { return ui.gameplay; },
       [](UIManager& ui) { return ui.currState == UISTATE::INGAME && Shows(ui.gameplay) && !Shows(ui.transition); },
       nullptr, 0.3},
      {"tutorial", [](UIManager& ui) { return ui.tutorial; }, [](UIManager& ui) { return Shows(ui.tutorial); },
       [](UIManager& ui) { ui.SetActiveTutorial(true); }, 0.3,
       [](UIManager& ui) { if (ui.tutorial) ui.tutorial->setActive(false); }},
      {"pause", [](UIManager& ui) { return ui.pause; }, [](UIManager& ui) { return Shows(ui.pause); },
       [](UIManager& ui) { ui.OpenPause(); }, 0.5,
       [](UIManager& ui) {
         if (ui.pause) ui.pause->setActive(false);
         engine::clocks().timeScale = 1;
       }},
      {"win", [](UIManager& ui) { return ui.win; }, state(UISTATE::WIN), nullptr, 1.5, nullptr, true},
      {"result", [](UIManager& ui) { return ui.result; }, state(UISTATE::RESULT), nullptr, 1.0, nullptr, true},
  };
}

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Screens";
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
  const glm::ivec2 size = sdl->drawableSize();
  auto& screen = engine.service<engine::Screen>();
  screen.width = size.x;
  screen.height = size.y;
  buildMainScene(engine);

  // The player plays the whole day: the win and result screens come in their turn.
  auto player = std::make_shared<OrderPlayer>(4);
  engine::Driver driver(engine, std::make_unique<engine::ScriptGenerator>([player] { return player->next(); }),
                        [](const nlohmann::ordered_json&) {});
  auto run = [&](bool playing) {
    if (playing) driver.beforeFrame(false);
    engine.step(kFrame);
    if (playing) driver.afterFrame(kFrame);
  };

  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;
  int failed = 0;
  for (const Stop& stop : Tour()) {
    engine::Ref<UIManager> ui = UIManager::Instance();
    if (!ui) return 1;
    if (stop.before) stop.before(*ui);
    double waited = 0;
    while (!stop.reached(*ui) && waited < kPatience) run(stop.playing), waited += kFrame;
    if (!stop.reached(*ui)) {
      std::fprintf(stderr, "screen_shots: \"%s\" never came up (%s)\n", stop.name,
                   player->failure().empty() ? "the player waited" : player->failure().c_str());
      ++failed;
      continue;
    }
    for (double t = 0; t < stop.settle; t += kFrame) run(stop.playing);
    renderer->render(list, size.x, size.y);
    const std::filesystem::path out = dir / (std::string(stop.name) + ".png");
    if (!engine::saveScreenshot(*renderer, out.string())) {
      ++failed;
      continue;
    }
    std::printf("%s\n", out.c_str());
    nlohmann::ordered_json entry{{"file", out.filename().string()}, {"screen", stop.name}};
    if (const engine::Ref<SceneObject> shown = stop.screen(*ui))
      if (const engine::ui::Text* title = TitleOf(*shown)) {
        const auto rect = engine::uiScreenRect(title->object());
        entry["title"] = {{"text", title->plainText()},
                          {"path", title->object().path()},
                          // pixels, origin top-left as in the picture
                          {"x", rect->position.x},
                          {"y", float(size.y) - rect->position.y - rect->size.y},
                          {"width", rect->size.x},
                          {"height", rect->size.y}};
      }
    report.push_back(entry);
    if (stop.after) stop.after(*ui);
  }
  std::ofstream(dir / "shots.json") << report.dump(2) << "\n";
  return failed == 0 ? 0 : 1;
}

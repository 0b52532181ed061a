// Pictures of every screen of the game and of the pause dialog, as a player meets them on the
// screen tour (autoplay/screen_tour.h). Beside the pictures, DIR/shots.json says where each
// screen's title is drawn. With --states, the screens' other states follow (the win grades,
// the shop's states, money at both ends: testkit/screen_states.h), and DIR/sheet.png shows
// every picture on one contact sheet.
//   screen_shots DIR [--size WxH] [--states]   writes DIR/loading.png ... DIR/result.png, DIR/shots.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/screen_tour.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/png.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/visual.h"
#include "templates/store/main_scene.h"
#include "testkit/screen_states.h"
#include "tools/desktop/picture_window.h"
#include "tools/desktop/screen_shots/contact_sheet.h"

int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Screens";
  // Its own flag, the rest as every picture tool takes them.
  bool states = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (std::string_view(argv[i]) == "--states")
      states = true;
    else
      args.push_back(argv[i]);
  const std::optional<std::filesystem::path> folder = pictureFolder(int(args.size()), args.data(), window);
  if (!folder) return 2;
  const std::filesystem::path& dir = *folder;

  engine::Engine engine;
  auto pictures = openPictureWindow(window, engine);
  if (!pictures) return 1;
  const glm::ivec2 size = pictures->size;
  engine::GlRenderer* renderer = pictures->renderer.get();
  buildMainScene(engine);

  ScreenTour tour(engine);
  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;
  int failed = 0;
  std::vector<engine::Image> sheet;
  // The frame drawn as it stands, as `name`; false when it cannot be written.
  const auto shoot = [&](const std::string& name, nlohmann::ordered_json entry) {
    renderer->render(list, size.x, size.y);
    const std::filesystem::path out = dir / (name + ".png");
    if (!engine::saveScreenshot(*renderer, out.string())) return false;
    if (states) sheet.push_back(renderer->readBack());
    std::printf("%s\n", out.c_str());
    entry["file"] = out.filename().string();
    report.push_back(entry);
    return true;
  };
  while (tour.next()) {
    if (!tour.failure().empty()) {
      std::fprintf(stderr, "screen_shots: %s\n", tour.failure().c_str());
      ++failed;
      continue;
    }
    nlohmann::ordered_json entry{{"file", ""}, {"screen", tour.name()}};
    if (const engine::Ref<engine::SceneObject> shown = tour.screen())
      if (const engine::ui::Text* title = ScreenTour::titleOf(*shown)) {
        const auto rect = engine::uiScreenRect(title->object());
        entry["title"] = {{"text", title->plainText()},
                          {"path", title->object().path()},
                          // pixels, origin top-left as in the picture
                          {"x", rect->position.x},
                          {"y", float(size.y) - rect->position.y - rect->size.y},
                          {"width", rect->size.x},
                          {"height", rect->size.y}};
      }
    if (!shoot(tour.name(), entry)) ++failed;
  }
  if (states)
    for (const ScreenState& state : screenStates()) {
      if (!state.show(engine)) {
        std::fprintf(stderr, "screen_shots: \"%s\" never came up\n", state.name.c_str());
        ++failed;
        continue;
      }
      if (!shoot(state.name, {{"file", ""}, {"screen", state.name}})) ++failed;
    }
  if (states && !engine::writePng((dir / "sheet.png").string(), contactSheet(sheet, 8, 240))) ++failed;
  std::ofstream(dir / "shots.json") << report.dump(2) << "\n";
  return failed == 0 ? 0 : 1;
}

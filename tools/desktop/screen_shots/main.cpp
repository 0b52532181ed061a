// Pictures of every screen of the game and of the pause dialog, as a player meets them on the
// screen tour (autoplay/screen_tour.h). Beside the pictures, DIR/shots.json says where each
// screen's title is drawn.
//   screen_shots DIR [--size WxH]   writes DIR/loading.png ... DIR/result.png, DIR/shots.json
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "autoplay/screen_tour.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/visual.h"
#include "templates/store/main_scene.h"
#include "tools/desktop/picture_window.h"

// Builds the main scene in one engine and lets a ScreenTour lead it: each successful next() brings
// up a stop, which is drawn from the engine's draw list, saved, and added to the JSON report. A
// failed stop or save is counted and skipped, so the rest of the tour still runs. The exit code is
// 2 for unusable arguments and 1 when setup or a picture failed.
int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Screens";
  const std::optional<std::filesystem::path> folder = pictureFolder(argc, argv, window);
  if (!folder) return 2;
  const std::filesystem::path& dir = *folder;

  engine::Engine engine;
  auto pictures = openPictureWindow(window, engine);
  if (!pictures) return 1;
  const glm::ivec2 size = pictures->size;
  engine::GlRenderer* renderer = pictures->renderer.get();
  buildMainScene(engine);

  ScreenTour tour(engine);
  // An explicit array, so a tour with no saved picture is still written as [] and not as null.
  nlohmann::ordered_json report = nlohmann::ordered_json::array();
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;
  int failed = 0;
  while (tour.next()) {
    if (!tour.failure().empty()) {
      std::fprintf(stderr, "screen_shots: %s\n", tour.failure().c_str());
      ++failed;
      continue;
    }
    renderer->render(list, size.x, size.y);
    const std::filesystem::path out = dir / (std::string(tour.name()) + ".png");
    if (!engine::saveScreenshot(*renderer, out.string())) {
      ++failed;
      continue;
    }
    std::printf("%s\n", out.c_str());
    nlohmann::ordered_json entry{{"file", out.filename().string()}, {"screen", tour.name()}};
    if (const engine::Ref<engine::SceneObject> shown = tour.screen())
      if (const engine::ui::Text* title = ScreenTour::titleOf(*shown)) {
        // The rect's y counts up from the bottom edge, so it is flipped below: in a picture 960
        // high, a title 60 high at y 800 gets 960 - 800 - 60 = 100.
        const auto rect = engine::uiScreenRect(title->object());
        entry["title"] = {{"text", title->plainText()},
                          {"path", title->object().path()},
                          // pixels, origin top-left as in the picture
                          {"x", rect->position.x},
                          {"y", float(size.y) - rect->position.y - rect->size.y},
                          {"width", rect->size.x},
                          {"height", rect->size.y}};
      }
    // Reached only after a successful save, so the report lists no picture that failed.
    report.push_back(entry);
  }
  std::ofstream(dir / "shots.json") << report.dump(2) << "\n";
  return failed == 0 ? 0 : 1;
}

// Pictures of the store as the game frames it: the menu view with the order's products at the
// spawn points and the shop's cart preview, each shelf view, and the box view. The main scene
// and a level scene are built from the game's templates and drawn by the desktop renderer on a
// phone-shaped target, every product shown.
//   store_shot DIR [--size WxH]   writes DIR/menu.png, DIR/view01.png ... DIR/box.png
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/const.h"
#include "engine/assets.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "gameplay/spawn_item.h"
#include "templates/store/main_scene.h"
#include "templates/store/store_content.h"
#include "tools/desktop/picture_window.h"
#include "ui/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// Products the menu shows at the spawn points: an order of five lines.
constexpr int32_t kOrder[] = {101, 401, 901, 1101, 305};

struct Shot {
  std::string file;
  engine::SceneObject* pose;
  float horizontalFov;
};

}  // namespace

int main(int argc, char** argv) {
  engine::WindowOptions window = engine::WindowOptions::forPictures(540, 960);
  window.title = "Store";
  const std::optional<std::filesystem::path> folder = pictureFolder(argc, argv, window);
  if (!folder) return 2;
  const std::filesystem::path& dir = *folder;

  engine::Engine engine;
  auto pictures = openPictureWindow(window, engine);
  if (!pictures) return 1;
  const glm::ivec2 size = pictures->size;
  engine::GlRenderer* renderer = pictures->renderer.get();

  buildMainScene(engine);
  engine.step(kFrame);
  auto game = GameManager::Instance();
  if (!game || !game->cam || !game->objectParent) return 1;
  const auto level = engine.service<engine::Assets>().load<engine::Template>(Const::STAGE_PATH + "1");
  if (!level || !level->root) return 1;
  engine.scene().createInstance(*level->root, game->objectParent.get());
  for (std::size_t i = 0; i < game->spawnItem.size() && i < std::size(kOrder); ++i)
    if (game->spawnItem[i]) game->spawnItem[i]->Spawn(kOrder[i]);
  for (int i = 0; i < 30; ++i) engine.step(kFrame);

  std::vector<Shot> shots{{"menu.png", game->defaultCamPos.get(), game->height}};
  const StoreLayout layout = layoutAsset(engine.service<engine::Assets>());
  for (const View& view : layout.views) {
    if (view.camID <= 0 || std::size_t(view.camID) >= game->camPos.size()) continue;
    char name[32];
    std::snprintf(name, sizeof name, "view%02d.png", int(view.camID));
    shots.push_back({name, game->camPos[std::size_t(view.camID)].get(), view.camera.horizontalFov});
  }
  if (!game->camPos.empty()) shots.push_back({"box.png", game->camPos.front().get(), 40.f});

  // The store alone: the screens (the loading screen, still up this early) would cover it.
  if (auto ui = UIManager::Instance(); ui && ui->canvas) ui->canvas->setActive(false);
  engine::Camera& camera = *game->cam;
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;
  int failed = 0;
  for (const Shot& shot : shots) {
    if (!shot.pose) continue;
    camera.transform().setPosition(shot.pose->transform().position());
    camera.transform().setRotation(shot.pose->transform().rotation());
    camera.viewAngle = GameManager::CalcVertivalFOV(shot.horizontalFov, camera.aspect());
    engine.step(kFrame);
    renderer->render(list, size.x, size.y);
    const std::filesystem::path out = dir / shot.file;
    if (engine::saveScreenshot(*renderer, out.string())) std::printf("%s\n", out.c_str());
    else ++failed;
  }
  return failed == 0 ? 0 : 1;
}

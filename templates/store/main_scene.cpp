#include "templates/store/main_scene.h"

#include <algorithm>
#include <string>

#include "core/audio_manager.h"
#include "core/const.h"
#include "core/particle_manager.h"
#include "data/stage_manager.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "gameplay/game_manager.h"
#include "gameplay/menu_framing.h"
#include "gameplay/resource_manager.h"
#include "gameplay/row_centring.h"
#include "gameplay/skin_preview.h"
#include "gameplay/spawn_item.h"
#include "services/ads_manager.h"
#include "templates/store/cart_models.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"
#include "templates/screens/screen_templates.h"
#include "templates/store/store_templates.h"
#include "templates/vfx/effect_templates.h"
#include "ui/ui_manager.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// The outside services' settings, as the scene carries them.
constexpr const char* kAndroidGameId = "supermarket-android";
constexpr const char* kIOsGameId = "supermarket-ios";

// The shop's cart preview: before the menu camera, above the spawned products, turning; low
// enough that a tablet's shorter view still shows it under the shop's header.
constexpr Vec3 kPreviewOffset{0.f, 1.66f, 4.2f};  // from the menu camera's target
constexpr float kPreviewScale = 0.36f;

// For poses whose angles are used as they stand; camera poses that have a target go through
// addCameraPose instead.
SceneObject& addPose(SceneObject& parent, std::string name, Vec3 position, Vec3 angles) {
  SceneObject& o = addGroup(parent, std::move(name), position);
  o.transform().setLocalAngles(angles);
  return o;
}

// A camera pose looks at the layout's target: the layout's angles count from a camera looking
// along -z, the engine's cameras look along +z.
SceneObject& addCameraPose(SceneObject& parent, std::string name, const CameraPose& pose) {
  SceneObject& o = addGroup(parent, std::move(name), pose.position);
  o.transform().lookAt(pose.target);
  return o;
}

template <class Manager>
Manager& addManager(SceneObject& root, const char* name) {
  // Each manager lives on its own named child, and buildMainSceneTemplate finds two of them again
  // by that name.
  return root.createChild(name).add<Manager>();
}

void addManagers(SceneObject& root, const StoreLayout& layout) {
  addManager<GameManager>(root, "GameManager");
  addManager<UIManager>(root, "UIManager");
  addManager<AudioManager>(root, "AudioManager");
  addManager<ParticleManager>(root, "ParticleManager");
  addManager<StageManager>(root, "StageManager");
  auto& ads = addManager<AdsManager>(root, "AdsManager");
  ads._androidGameId = kAndroidGameId;
  ads._iOsGameId = kIOsGameId;
  ads._androidAdUnitId = "Rewarded_Android";
  ads._iOsAdUnitId = "Rewarded_iOS";
  auto& resources = addManager<ResourceManager>(root, "ResourceManager");
  // Names follow the layout's order, so an index here is the view's place in the list and not its
  // camID.
  for (const View& view : layout.views) resources.names.push_back(view.name);
}

engine::Camera& addCamera(SceneObject& root, const CameraPose& menu) {
  SceneObject& o = addCameraPose(root, "Main Camera", menu);
  o.setTag("PrimaryCamera");
  auto& camera = o.add<engine::Camera>();
  camera.nearPlane = 0.05f;
  // Anything farther than 80 units from the camera is cut off, so a larger store needs a larger
  // value.
  camera.farPlane = 80.f;
  return camera;
}

SceneObject& addCanvas(SceneObject& root) {
  SceneObject& o = root.createChild("Canvas");
  auto& canvas = o.add<engine::ui::Canvas>();
  // The whole design shows on every screen: taller phones gain height, tablets gain width.
  canvas.scaleMode = engine::ui::ScaleMode::WholeDesign;
  // On a 1536 by 2048 tablet the height decides the scale, 2048 / 1920 = 1.067, which leaves 1440
  // design units of width instead of 1080.
  canvas.designSize = {1080.f, 1920.f};
  canvas.rect();
  return o;
}

// camPos and cartPos, entry camID; a camID the layout skips has no pose and stays empty.
void addViewPoses(SceneObject& root, const StoreLayout& layout, GameManager& game) {
  SceneObject& cams = root.createChild("CameraPoses");
  SceneObject& carts = root.createChild("CartPoses");
  int32_t last = -1;
  // The highest camID sets the list size: IDs 0, 1 and 3 give four entries with entry 2 empty, and
  // no views give -1 + 1 = 0 entries.
  for (const View& v : layout.views) last = std::max(last, v.camID);
  game.camPos.assign(std::size_t(last + 1), {});
  game.cartPos.assign(std::size_t(last + 1), {});
  for (const View& v : layout.views) {
    // A negative ID would turn into a huge index in the casts below. If two views share an ID, the
    // later one takes the entry.
    if (v.camID < 0) continue;
    const std::string n = std::to_string(v.camID);
    game.camPos[std::size_t(v.camID)] = addCameraPose(cams, "CamPos" + n, v.camera);
    game.cartPos[std::size_t(v.camID)] = addPose(carts, "CartPos" + n, v.cart.position, v.cart.rotation);
  }
}

// The drop points hang under one holder placed where the level template's cart stands (its
// pose at rest), so that the holder sits in the cart once the level hangs it there.
void addDropPoints(SceneObject& root, const StoreLayout& layout, GameManager& game) {
  const Pose rest = layout.CartAtRest();
  SceneObject& holder = addPose(root, "DropPoints", rest.position, rest.rotation);
  for (std::size_t i = 0; i < layout.cart.dropPoints.size(); ++i)
    game.spawnPos.emplace_back(addGroup(holder, "DropPoint" + std::to_string(i + 1), layout.cart.dropPoints[i]));
}

void addSpawnPoints(SceneObject& root, const StoreLayout& layout, GameManager& game) {
  SceneObject& holder = root.createChild("SpawnPoints");
  for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i)
    game.spawnItem.emplace_back(addGroup(holder, "SpawnItem" + std::to_string(i + 1), layout.spawnPoints[i]).add<SpawnItem>());
  holder.add<RowCentring>().points = game.spawnItem;
}

void addSkinPreviews(SceneObject& root, const StoreLayout& layout, GameManager& game) {
  SceneObject& preview = addGroup(root, "SkinPreview", layout.menuCamera.target + kPreviewOffset);
  preview.transform().setLocalScale(Vec3(kPreviewScale));
  auto& framing = preview.add<MenuFraming>();  // it looks the same whatever the screen's shape
  framing.home = preview.transform().position();
  framing.target = layout.menuCamera.target;
  framing.homeScale = kPreviewScale;
  auto& skins = preview.add<SkinPreview>();
  addPart(preview, {"Podium", engine::MeshKind::Cylinder, {0.f, -layout.cart.size.y * 0.5f - 0.03f, 0.f},
                    {1.3f, 0.06f, 1.3f}, store_palette::kPlinth});
  for (const CartStyle& style : cartStyles()) {
    SceneObject& model = preview.createChild(style.name);
    buildCartModel(model, layout.cart, style);
    model.transform().setLocalPosition({0.f, -layout.cart.size.y * 0.5f, 0.f});  // turns about its middle
    model.setActive(skins.skinObj.empty());  // skin 0 shows until the shop picks one
    skins.skinObj.emplace_back(model);
  }
  game.skinPreview = skins;
  preview.setActive(false);  // the shop shows it
  // The box skins' counterpart: the game never shows it.
  SceneObject& boxPreview = root.createChild("SkinPreviewBox");
  game.skinPreviewBox = boxPreview.add<SkinPreview>();
  boxPreview.setActive(false);
}

}  // namespace

void buildMainSceneTemplate(SceneObject& root, const StoreContent& content, engine::Assets& assets) {
  const StoreLayout& layout = content.layout;
  root.setName("Main");
  addManagers(root, layout);
  GameManager& game = *root.findChild("GameManager")->get<GameManager>();
  game.cam = addCamera(root, layout.menuCamera);
  addCanvas(root);
  root.findChild("UIManager")->get<UIManager>()->canvas = *root.findChild("Canvas");

  game.objectParent = root.createChild("Level");
  addViewPoses(root, layout, game);
  game.defaultCamPos = addCameraPose(root, "DefaultCamPos", layout.menuCamera);
  auto& framing = game.defaultCamPos->add<MenuFraming>();
  framing.home = layout.menuCamera.position;
  framing.target = layout.menuCamera.target;
  game.camPacking = addPose(root, "CamPacking", layout.packing.position, layout.packing.rotation);
  addSpawnPoints(root, layout, game);
  addDropPoints(root, layout, game);
  addSkinPreviews(root, layout, game);
  for (std::size_t i = 0; i < cartStyles().size(); ++i)
    game.cartSkins.push_back(assets.load<engine::Template>(kCartPath + std::to_string(i)));
  game.isShowItem = false;
  game.height = 40.f;
  game.skinBoughtBox.assign(GameManager::kCartSkins, false);
  game.skinBoughtBox.front() = true;
}

SceneObject& buildMainScene(engine::Engine& engine) {
  auto& assets = engine.service<engine::Assets>();
  if (!assets.hasTemplate(kMainScenePath)) registerStoreTemplates(assets);
  if (!assets.hasTemplate(Const::PARTICLE_PATH + "Conffeti")) registerEffectTemplates(assets);
  if (!assets.hasTemplate(Const::UI_PATH + "Raycast")) registerScreenTemplates(assets);
  auto& drawer = engine.service<engine::SceneDrawer>();
  drawer.clearColour = store_palette::kSky;
  // A warm key from above the cameras, onto the shelves' fronts, and a cool fill, balanced so
  // that a surface facing the aisle and the floor both show their own colours (the wall its
  // #B8AE9C): the sides of things fall a little darker, which gives them their shape.
  drawer.light = {.direction = {-0.15f, -0.6f, -0.78f}, .colour = {0.68f, 0.665f, 0.64f}, .ambient = {0.59f, 0.6f, 0.62f}};
  const auto main = assets.load<engine::Template>(kMainScenePath);
  if (!main || !main->root) {
    engine::Log::error(std::string("store: the main scene \"") + kMainScenePath + "\" cannot be built");
    return engine.scene().create("Main");
  }
  return engine.scene().createInstance(*main->root);
}

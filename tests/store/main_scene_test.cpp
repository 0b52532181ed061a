// The main scene as the game starts it: each manager once, the game driver's scene fields set
// from the layout, six cart skins told apart at a glance, the drop points under one holder, and
// a camera and cart pose for every view the stage file sends the camera to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "data/stage_data.h"
#include "data/stage_manager.h"
#include "data/json_parser.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "gameplay/game_manager.h"
#include "gameplay/resource_manager.h"
#include "gameplay/skin_preview.h"
#include "gameplay/spawn_item.h"
#include "services/ads_manager.h"
#include "templates/store/main_scene.h"
#include "tests/store/store_fixture.h"
#include "ui/ui_manager.h"

namespace {

// The StoreTest base constructor has already set a 1080 x 1920 screen and registered the store's
// templates when this one builds the main scene and runs one frame. Each test gets a fixture of
// its own, so a test may move the camera without disturbing the others.
class MainSceneTest : public StoreTest {
 protected:
  MainSceneTest() {
    buildMainScene(engine_);
    frame();
  }
  // Dereferences Instance() without a check, so it may be used only while a GameManager lives in
  // the scene.
  GameManager& game() { return *GameManager::Instance(); }
};

TEST_F(MainSceneTest, EveryManagerIsThereOnce) {
  EXPECT_EQ(scene().count<GameManager>(), 1u);
  EXPECT_EQ(scene().count<UIManager>(), 1u);
  EXPECT_EQ(scene().count<AudioManager>(), 1u);
  EXPECT_EQ(scene().count<ParticleManager>(), 1u);
  EXPECT_EQ(scene().count<StageManager>(), 1u);
  EXPECT_EQ(scene().count<AdsManager>(), 1u);
  EXPECT_EQ(scene().count<ResourceManager>(), 1u);
  EXPECT_NE(scene().find("Main/GameManager"), nullptr) << "each manager on an object of its own";
  // An ASSERT, because the next line reaches through the canvas reference.
  ASSERT_TRUE(UIManager::Instance()->canvas);
  auto* canvas = UIManager::Instance()->canvas->get<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->designSize, engine::Vec2(1080.f, 1920.f));
}

TEST_F(MainSceneTest, GameDriverSceneFieldsAreSet) {
  GameManager& gm = game();
  ASSERT_TRUE(gm.cam);
  EXPECT_EQ(engine::Camera::primary(), gm.cam.get());
  EXPECT_TRUE(gm.objectParent);
  ASSERT_EQ(gm.spawnItem.size(), 5u);
  for (const auto& s : gm.spawnItem) EXPECT_TRUE(s);
  EXPECT_TRUE(gm.skinPreview);
  EXPECT_TRUE(gm.skinPreviewBox);
  EXPECT_TRUE(gm.defaultCamPos);
  EXPECT_TRUE(gm.camPacking);
  EXPECT_FALSE(gm.isShowItem);
  EXPECT_EQ(gm.height, 40.f);
  // The expected angle comes from the same 40 and the camera's present aspect, so the check does
  // not depend on one screen shape. The tolerance allows for float rounding.
  EXPECT_NEAR(gm.cam->viewAngle, GameManager::CalcVertivalFOV(40.f, gm.cam->aspect()), 1e-3f);

  // Spawned products stand where the menu camera shows them.
  engine::Camera& camera = *gm.cam;
  // The test puts the camera into the default pose itself, so the projection below does not depend
  // on where the scene left it.
  camera.transform().setPosition(gm.defaultCamPos->transform().position());
  camera.transform().setRotation(gm.defaultCamPos->transform().rotation());
  for (const auto& s : gm.spawnItem) {
    // x and y are pixels and z is the depth. A point behind the camera can still project to pixels
    // inside the screen, so z has to be positive as well.
    const engine::Vec3 at = camera.worldToScreen(s->object().transform().position());
    EXPECT_TRUE(at.z > 0.f && at.x > 0.f && at.x < 1080.f && at.y > 0.f && at.y < 1920.f) << s->object().name();
  }
}

TEST_F(MainSceneTest, EveryViewOfTheStageFileHasItsPoses) {
  const auto text = assets().text(StageManager::kStageAsset);
  ASSERT_TRUE(text);
  // The asset's text becomes the value of a "Stage" key: a text of [...] is parsed as
  // {"Stage":[...]}.
  const StageData stage = JsonParser::FromJson<StageData>(R"({"Stage":)" + *text + "}");
  // A set, so a view shared by many order lines is checked once.
  std::set<int32_t> used;
  // Looks at orders 0 to 3 of each day. Both the pointer from OrderAt and the list it points to
  // may be empty, so both are tested before the double dereference.
  for (const OrderData& day : stage.orderData)
    for (int k = 0; k < 4; ++k)
      if (const ItemList* order = OrderAt(day, k); order && *order)
        for (const ItemData& line : **order)
          if (line.itemID >= 0) used.insert(line.camID);  // a negative id ends the list
  // With no views found, the loop below would pass without checking anything.
  ASSERT_FALSE(used.empty());
  const GameManager& gm = game();
  for (int32_t id : used) {
    // The sign is checked before the casts, since a negative id turned into size_t becomes a huge
    // number. These are ASSERTs because the lines after them index with the id.
    ASSERT_GE(id, 0);
    ASSERT_LT(size_t(id), gm.camPos.size()) << "camID " << id;
    ASSERT_LT(size_t(id), gm.cartPos.size()) << "camID " << id;
    EXPECT_TRUE(gm.camPos[size_t(id)]) << "camID " << id;
    EXPECT_TRUE(gm.cartPos[size_t(id)]) << "camID " << id;
  }
  // Entry 0 looks at the box.
  const engine::Vec3 box = content.layout.box.position;
  engine::Camera& camera = *gm.cam;
  // Index 0 is in range: at least one id of 0 or more has passed the size check above.
  camera.transform().setPosition(gm.camPos[0]->transform().position());
  camera.transform().setRotation(gm.camPos[0]->transform().rotation());
  const engine::Vec3 at = camera.worldToScreen(box);
  EXPECT_TRUE(at.z > 0.f && at.x > 0.f && at.x < 1080.f && at.y > 0.f && at.y < 1920.f);
}

// The colours of a cart model's meshes, and how many parts it has: skins differ in both.
std::tuple<std::set<std::tuple<int, int, int>>, size_t> lookOf(const engine::SceneObject& root) {
  std::set<std::tuple<int, int, int>> colours;
  const auto meshes = root.findAllInChildren<engine::MeshRenderer>(true);
  // Each channel is cut to steps of 1/50, so nearly equal colours count as one: 0.50 and 0.51 both
  // give 25, while 0.53 gives 26.
  for (const auto* m : meshes) colours.insert({int(m->colour.x * 50), int(m->colour.y * 50), int(m->colour.z * 50)});
  return {colours, meshes.size()};
}

TEST_F(MainSceneTest, SixCartSkinsThatDiffer) {
  const GameManager& gm = game();
  ASSERT_EQ(gm.cartSkins.size(), 6u);
  // Sets compare by content, so two skins with the same colours fall into one entry whatever the
  // order of their meshes. Six entries mean that no two palettes are equal.
  std::set<std::set<std::tuple<int, int, int>>> palettes;
  // Holds the distinct mesh counts. Counts of 5, 5, 6, 7, 8 and 8 would give four entries and
  // still pass.
  std::set<size_t> shapes;
  for (const auto& skin : gm.cartSkins) {
    ASSERT_TRUE(skin && skin->root);
    EXPECT_FALSE(skin->root->findAllInChildren<engine::Collider>(true).empty()) << skin->root->name();
    const auto [colours, parts] = lookOf(*skin->root);
    palettes.insert(colours);
    shapes.insert(parts);
  }
  EXPECT_EQ(palettes.size(), 6u) << "two skins share their colours";
  EXPECT_GE(shapes.size(), 4u) << "the skins hardly differ in shape";
  ASSERT_EQ(gm.skinPreview->skinObj.size(), 6u);
}

TEST_F(MainSceneTest, DropPointsShareOneHolder) {
  const GameManager& gm = game();
  // The size is asserted first because front() on an empty vector is undefined.
  ASSERT_GE(gm.spawnPos.size(), 3u);
  const engine::SceneObject* holder = gm.spawnPos.front()->parent();
  ASSERT_NE(holder, nullptr);
  // Parents are compared by address, so two holders with the same name would not pass.
  for (const auto& p : gm.spawnPos) EXPECT_EQ(p->parent(), holder);
}

}  // namespace

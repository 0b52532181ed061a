// The main scene as the game starts it: each manager once, the game driver's scene fields set
// from the layout, six cart skins told apart at a glance, the drop points under one holder, and
// a camera and cart pose for every view the stage file sends the camera to.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "data/stage_data.h"
#include "data/stage_manager.h"
#include "data/json_parser.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "gameplay/distant_detail.h"
#include "gameplay/game_manager.h"
#include "gameplay/resource_manager.h"
#include "gameplay/row_centring.h"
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
  EXPECT_NEAR(gm.cam->viewAngle, GameManager::CalcVertivalFOV(40.f, gm.cam->aspect()), 1e-3f);

  // Spawned products stand where the menu camera shows them.
  engine::Camera& camera = *gm.cam;
  camera.transform().setPosition(gm.defaultCamPos->transform().position());
  camera.transform().setRotation(gm.defaultCamPos->transform().rotation());
  for (const auto& s : gm.spawnItem) {
    const engine::Vec3 at = camera.worldToScreen(s->object().transform().position());
    EXPECT_TRUE(at.z > 0.f && at.x > 0.f && at.x < 1080.f && at.y > 0.f && at.y < 1920.f) << s->object().name();
  }
  // No shelf view sees them: the room a shown product takes lies wholly outside the view of
  // every view's camera, at the widest view angle any takes.
  camera.viewAngle = GameManager::CalcVertivalFOV(73.f, camera.aspect());
  for (const auto& pose : gm.camPos) {
    if (!pose) continue;
    camera.transform().setPosition(pose->transform().position());
    camera.transform().setRotation(pose->transform().rotation());
    const engine::Mat4 view = camera.projectionMatrix() * camera.viewMatrix();
    for (const auto& s : gm.spawnItem) {
      const engine::Vec3 at = s->object().transform().position();
      EXPECT_FALSE(DistantDetail::InView(view, at - engine::Vec3(0.2f), at + engine::Vec3(0.2f)))
          << s->object().name() << " is seen from " << pose->name();
    }
  }
}

// The shown products stand centred in the row whichever of the five places show one.
TEST_F(StoreTest, TheSpawnRowCentresTheShownProducts) {
  const struct {
    const char* name;
    std::vector<int> shown;
    float shift;  // of the row, along x
  } cases[] = {
      {"all five", {0, 1, 2, 3, 4}, 0.f}, {"the first two", {0, 1}, 0.6f}, {"the middle one", {2}, 0.f},
      {"the last one", {4}, -0.8f},       {"none", {}, 0.f},
  };
  for (const auto& c : cases) {
    engine::SceneObject& row = scene().create("Row");
    row.transform().setLocalPosition({1.f, 0.f, 0.f});
    auto& centring = row.add<RowCentring>();
    centring.home = {1.f, 0.f, 0.f};
    std::vector<engine::SceneObject*> shown;
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject& point = row.createChild("Point" + std::to_string(i));
      point.transform().setLocalPosition({0.4f * float(i), 0.f, 0.f});
      centring.points.emplace_back(point.add<SpawnItem>());
    }
    for (int i : c.shown) centring.points[size_t(i)]->currItem = &centring.points[size_t(i)]->object().createChild("Product");
    frame();
    EXPECT_NEAR(row.transform().localPosition().x, 1.f + c.shift, 1e-5f) << c.name;
    scene().destroy(row);
    frame();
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

namespace {

// A shelf unit's room, its sign included, grown by the camera's near plane: a camera inside it
// shows the shelf cut open.
struct Room {
  engine::Vec3 low, high;
  bool holds(engine::Vec3 p) const { return glm::all(glm::greaterThan(p, low)) && glm::all(glm::lessThan(p, high)); }
};

std::vector<Room> shelfRooms(const StoreLayout& layout) {
  constexpr float kNear = 0.06f, kSignTop = 0.45f;
  std::vector<Room> rooms;
  for (const View& v : layout.views)
    if (v.shelf)
      rooms.push_back({v.shelf->position - engine::Vec3(v.shelf->size.x * 0.5f + kNear, 0.f, v.shelf->size.z * 0.5f + kNear),
                       v.shelf->position + engine::Vec3(v.shelf->size.x * 0.5f + kNear, v.shelf->size.y + kSignTop, v.shelf->size.z * 0.5f + kNear)});
  return rooms;
}

}  // namespace

// The camera moves in a straight line between two poses: from any shelf view to any other and to
// the box, that line must never pass through a shelf unit.
TEST_F(MainSceneTest, NoCameraMoveGoesThroughAShelf) {
  const StoreLayout& layout = content.layout;
  const std::vector<Room> rooms = shelfRooms(layout);
  ASSERT_FALSE(rooms.empty());
  for (const View& from : layout.views)
    for (const View& to : layout.views) {
      if (from.camID == to.camID) continue;
      for (int step = 0; step <= 200; ++step) {
        const engine::Vec3 p = glm::mix(from.camera.position, to.camera.position, float(step) / 200.f);
        for (const Room& room : rooms)
          ASSERT_FALSE(room.holds(p)) << "the move from view " << from.camID << " to view " << to.camID << " passes through a shelf at "
                                      << p.x << ", " << p.y << ", " << p.z;
      }
    }
}

// CloseBox leaves a still copy of the packed box at the packing place: no camera may see it as a
// second box. It is kept behind the back wall, which every camera stands in front of.
TEST_F(MainSceneTest, TheBoxsStillCopyIsHiddenBehindTheBackWall) {
  engine::SceneObject& level = placeLevel();
  const engine::SceneObject* room = level.findChild("Room");
  ASSERT_NE(room, nullptr);
  const engine::SceneObject* wall = room->findChild("BackWall");
  ASSERT_NE(wall, nullptr);
  const float front = wall->transform().position().z + wall->transform().worldScale().z * 0.5f;
  const engine::Vec3 packing = game().camPacking->transform().position();
  const engine::Vec3 box = content.layout.box.size;
  EXPECT_LT(packing.z + box.z * 0.5f, front - wall->transform().worldScale().z) << "the copy must lie wholly behind the wall";
  EXPECT_LT(packing.y + box.y, wall->transform().worldScale().y) << "and under its top";
  for (const View& v : content.layout.views) EXPECT_GT(v.camera.position.z, front) << "view " << v.camID;
  EXPECT_GT(content.layout.menuCamera.position.z, front);
}

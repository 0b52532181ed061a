#include "tests/gameplay/fixture.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/ui_input.h"
#include "autoplay/scene_reading.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int kViews = 10;  // camID 0 (the box) to 9
constexpr float kProductSize = 0.4f;
constexpr int kSpawnPoints = 5;
constexpr int kCartSkins = 3;

SceneObject& Child(SceneObject& parent, const std::string& name, Vec3 local = Vec3(0.f)) {
  SceneObject& made = parent.createChild(name);
  made.transform().setLocalPosition(local);
  return made;
}

engine::BoxCollider& Solid(SceneObject& o, Vec3 size) {
  auto& c = o.add<engine::BoxCollider>();
  c.setSize(size);
  return c;
}

void Zone(SceneObject& o, const std::string& tag, Vec3 size) {
  o.setTag(tag);
  Solid(o, size).setTrigger(true);
}

engine::ui::Rect& RectOn(SceneObject& o, Vec2 at, Vec2 size) {
  auto& r = o.add<engine::ui::Rect>();
  r.setAnchors(Vec2(0.f), Vec2(0.f));
  r.setOrigin(Vec2(0.f));
  r.setSize(size);
  r.setAnchoredPosition(at);
  return r;
}

std::string Json(const StageOrder& order) {
  if (!order) return "{}";
  std::string out = R"({"itemData":[)";
  for (size_t i = 0; i < order->size(); ++i) {
    const StageLine& l = (*order)[i];
    out += (i ? "," : "") + std::string(R"({"itemID":)") + std::to_string(l.itemID) +
           R"(,"camID":)" + std::to_string(l.camID) + R"(,"quantity":)" + std::to_string(l.quantity) + R"(,"brandID":[)";
    for (size_t b = 0; b < l.brandID.size(); ++b) out += (b ? "," : "") + std::to_string(l.brandID[b]);
    out += "]}";
  }
  return out + "]}";
}

}  // namespace

GameplayTest::GameplayTest() {
  auto memory = std::make_unique<engine::MemoryPreferenceStorage>(std::nullopt);
  storage = memory.get();
  engine_.install(std::make_unique<engine::PreferenceService>(std::move(memory)));
  auto recorder = std::make_unique<RecordingAnalytics>();
  analytics = recorder.get();
  engine_.install<AnalyticsService>(std::move(recorder));
  assets().setFileReader([this](const std::filesystem::path& file) -> std::optional<std::string> {
    if (file.filename() == "Stage.json" && !stageText.empty()) return stageText;
    return std::nullopt;
  });
  ServeStage(DefaultOrders());
  assets().registerTemplate(Const::STAGE_PATH + "1", &GameplayTest::BuildLevel);
  for (int id : kShelfIds)
    assets().registerTemplate(Const::ITEM_PATH + std::to_string(id), [id](SceneObject& root) {
      root.setName("Spawned " + std::to_string(id));
    });
  for (int k = 0; k < kCartSkins; ++k)
    assets().registerTemplate("Test/Cart" + std::to_string(k), [k](SceneObject& root) {
      root.setName("Cart skin " + std::to_string(k));
      Solid(root, Vec3(1.2f, 0.2f, 1.2f));
      Child(root, "Trim " + std::to_string(k), Vec3(0.f, 0.3f, 0.f));
    });
  BuildWorld();
  BuildScreen();
}

std::vector<StageOrder> GameplayTest::DefaultOrders() {
  return {std::vector<StageLine>{{4, 1, 2, {5, 6}}, {9, 1, 1}, {6, 2, 1}}, std::vector<StageLine>{{5, 3, 1}}};
}

void GameplayTest::BuildLevel(SceneObject& root) {
  auto& level = root.add<LevelController>();
  SceneObject& cart = Child(root, "Cart", kCartAtShelf);
  Solid(cart, Vec3(1.2f, 0.2f, 1.2f));
  level.cart = cart;

  SceneObject& box = Child(root, "Box", kBoxAt);
  auto& player = box.add<engine::AnimationPlayer>();
  auto& close = player.addState("Close", 1.f);
  close.events = {{0.2f, "PlayClose"}, {0.5f, "PlayTape"}, {1.f, "PlayFinish"}};
  box.add<Box>();
  Solid(box, Vec3(2.f, 0.2f, 2.f));
  Zone(Child(box, "Inside", Vec3(0.f, 0.6f, 0.f)), "Box", Vec3(1.8f, 1.f, 1.8f));
  Zone(Child(box, "Above", Vec3(0.f, 2.f, 0.f)), "CheckInside", Vec3(2.4f, 1.f, 2.4f));
  level.closeBox = player;

  for (size_t i = 0; i < kShelfIds.size(); ++i) {
    SceneObject& product = Child(root, "Product " + std::to_string(kShelfIds[i]), Vec3(-2.5f + float(i), 1.f, 0.f));
    Solid(product, Vec3(kProductSize));
    product.add<engine::PhysicsBody>();
    product.add<Item>().itemID = kShelfIds[i];
  }
}

void GameplayTest::BuildWorld() {
  engine::Scene& s = scene();
  SceneObject& cameraObject = s.create("Main Camera");
  cameraObject.setTag("PrimaryCamera");
  camera_ = cameraObject.add<engine::Camera>();

  SceneObject& gameObject = s.create("Game");
  game_ = gameObject.add<GameManager>();
  GameManager& gm = *game_;
  gm.cam = camera_;
  for (int i = 0; i < kViews; ++i) {
    SceneObject& camPose = s.create("CamPos " + std::to_string(i));
    SceneObject& cartPose = s.create("CartPos " + std::to_string(i));
    if (i == 0) {
      camPose.transform().setPosition({8.5f, 5.f, -4.f});
      camPose.transform().lookAt({8.5f, 0.3f, 0.f});
      cartPose.transform().setPosition(kCartAtBox);
    } else {
      camPose.transform().setPosition({0.1f * float(i - 1), 1.f, -5.f});
      cartPose.transform().setPosition(kCartAtShelf + Vec3(0.1f * float(i - 1), 0.f, 0.f));
    }
    gm.camPos.emplace_back(camPose);
    gm.cartPos.emplace_back(cartPose);
  }
  SceneObject& menuPose = s.create("DefaultCamPos");
  menuPose.transform().setPosition({0.f, 3.f, -10.f});
  gm.defaultCamPos = menuPose;
  SceneObject& packing = s.create("CamPacking");
  packing.transform().setPosition({20.f, 0.f, 0.f});
  packing.transform().setLocalAngles({0.f, 30.f, 0.f});
  gm.camPacking = packing;
  gm.objectParent = s.create("Level");

  SceneObject& holder = s.create("DropPoints");
  for (int i = 0; i < 3; ++i) gm.spawnPos.emplace_back(Child(holder, "Drop " + std::to_string(i), Vec3(-0.3f + 0.3f * float(i), 0.6f, 0.f)));
  for (int i = 0; i < kSpawnPoints; ++i) {
    SceneObject& point = s.create("Spawn " + std::to_string(i));
    point.transform().setPosition({-30.f + float(i), 0.f, 0.f});
    gm.spawnItem.emplace_back(point.add<SpawnItem>());
  }
  for (int k = 0; k < kCartSkins; ++k) gm.cartSkins.push_back(assets().load<engine::Template>("Test/Cart" + std::to_string(k)));
}

void GameplayTest::BuildScreen() {
  engine::Scene& s = scene();
  SceneObject& canvas = s.create("Canvas");
  canvas.add<engine::ui::Canvas>().scaleMode = engine::ui::ScaleMode::FixedScale;
  canvas.get<engine::ui::Canvas>()->refresh();

  SceneObject& root = Child(canvas, "Gameplay");
  root.add<engine::ui::Rect>().stretch();
  UIGameplay& g = root.add<UIGameplay>();
  g.level = Child(root, "Title").add<engine::ui::Text>();
  SceneObject& row = Child(root, "Row");
  g.itemContent = RectOn(row, Vec2(20.f, 800.f), Vec2(500.f, 100.f));
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    SceneObject& slot = Child(row, "Slot " + n);
    RectOn(slot, Vec2(100.f * float(i), 0.f), Vec2(88.f, 100.f));
    SceneObject& frame = Child(slot, "Frame " + n);
    g.items.emplace_back(frame);
    g.itemCount.emplace_back(Child(frame, "Count " + n).add<engine::ui::Text>());
    g.doneItems.emplace_back(Child(slot, "Done " + n));
    g.wrongItems.emplace_back(Child(slot, "Wrong " + n));
    slots.emplace_back(slot);
  }
  for (int i = 0; i < 3; ++i) g.donePhase.emplace_back(Child(root, "Phase " + std::to_string(i)));
  for (int i = 0; i < 2; ++i) g.tutorials.emplace_back(Child(root, "Tutorial " + std::to_string(i)));
  g.pickItem = Child(root, "Pick banner");
  g.hand = RectOn(Child(root, "Hand"), Vec2(50.f, 300.f), Vec2(40.f, 40.f));
  const auto button = [&](const std::string& name, Vec2 at) -> engine::ui::Button& {
    SceneObject& o = Child(root, name);
    RectOn(o, at, Vec2(120.f, 60.f));
    o.add<engine::ui::Image>();
    return o.add<engine::ui::Button>();
  };
  g.done = button("Done", Vec2(40.f, 40.f));
  g.pack = button("Pack", Vec2(300.f, 40.f));
  g.pack->object().setActive(false);
  root.setActive(false);  // shown by the staging when the camera arrives
  screen_ = g;

  ui_ = s.create("UI").add<UIManager>();
  ui_->bootOnBegin = false;  // the tests play the boot's parts themselves
  ui_->gameplay = root;
  ui_->uiGameplay = screen_;
}

void GameplayTest::ServeStage(const std::vector<StageOrder>& orders) {
  const char* keys[] = {"phase1", "phase2", "phase3", "phase4"};
  std::string day = R"({"level":"day")";
  for (size_t i = 0; i < orders.size() && i < 4; ++i) day += ",\"" + std::string(keys[i]) + "\":" + Json(orders[i]);
  day += "}";
  stageText = R"({"orderData":[)";
  for (int d = 0; d < Const::TOTAL_LEVEL; ++d) stageText += (d ? "," : "") + day;
  stageText += "]}";
}

void GameplayTest::LoadStage() { runToEnd(start(StageManager::Instance()->PreLoad())); }

uint64_t GameplayTest::LoadLevel() {
  const uint64_t before = time().fixedStepCount;
  runToEnd(start(game().LoadLevel(false)));
  return time().fixedStepCount - before;
}

void GameplayTest::StartOrder() {
  GameManager& gm = game();
  gm.IsGameplay(true);
  gm.SpawnOrderItems();
  const auto lines = gm.Order().lines();
  ASSERT_FALSE(lines.empty());
  gm.NextPos(lines.front().camID, true);
  ui().UIState(UISTATE::INGAME, 0);
  Seconds(0.5);
}

engine::Vec2 GameplayTest::ScreenOf(engine::Vec3 world) const { return Vec2(camera().worldToScreen(world)); }

void GameplayTest::Press(engine::Vec3 world) {
  input().pointerDown(ScreenOf(world));
  frame();
}

void GameplayTest::MoveTo(engine::Vec3 world) {
  input().pointerMove(ScreenOf(world));
  frame();
  frame();  // a drag frame after the move
}

void GameplayTest::Release() {
  input().pointerUp(input().pointerPosition());
  frame();
}

void GameplayTest::Tap(engine::Vec3 world) {
  Press(world);
  Release();
}

void GameplayTest::PickProduct(int id) {
  Item* item = Product(id);
  ASSERT_NE(item, nullptr) << "no product " << id;
  Tap(item->transform().position());
  Seconds(2);
}

void GameplayTest::DragTo(Item& item, engine::Vec3 to) {
  Press(item.transform().position());
  input().pointerMove(Item::FingerFor(camera(), Vec3(to.x, Item::kDragHeight, to.z)));
  frame();
  frame();  // a drag frame after the move
  Release();
  Seconds(1.5);  // falls
}

void GameplayTest::DragToBox(Item& item) { DragTo(item, kBoxAt + Vec3(0.f, 2.f, 0.f)); }

void GameplayTest::Click(engine::ui::Button& button) {
  const auto rect = engine::uiScreenRect(button.object());
  ASSERT_TRUE(rect.has_value());
  const Vec2 centre = rect->position + rect->size * 0.5f;
  input().pointerDown(centre);
  frame();
  input().pointerUp(centre);
  frame();
}

Item* GameplayTest::Product(int id) const {
  if (!game().environment) return nullptr;
  for (Item* item : game().environment->findAllInChildren<Item>(true))
    if (item->itemID == id && !item->isClicked && !item->object().isDestroyPending()) return item;
  return nullptr;
}

std::vector<Item*> GameplayTest::PickedProducts() const {
  std::vector<Item*> out;
  for (int n = 1; n <= 5; ++n)
    for (const auto& item : *game().PickList(n))
      if (item) out.push_back(item.get());
  return out;
}

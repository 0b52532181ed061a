/*
 * Builds the store scene for a test and plays it by pointer input. The constructor installs the
 * in-memory services and the file reader first, then builds the scene and hands the gameplay
 * screen to the UI manager. After that a test loads the stage, loads the level and starts the
 * order, in that sequence, since each step works on what the one before left. The gesture helpers
 * set the pointer and then run frames, so the game has reacted when they return.
 */
#include "tests/gameplay/fixture.h"

#include <gtest/gtest.h>

#include "autoplay/scene_reading.h"
#include "engine/engine.h"
#include "engine/files/read_regular_file.h"
#include "engine/platform.h"
#include "engine/ui/ui_input.h"
#include "templates/store/main_scene.h"
#include "templates/store/packing_box.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// An empty optional becomes "{}", with no itemData key, while an empty list still writes
// "itemData":[]. One line {301, 3, 1} gives
// {"itemData":[{"itemID":301,"camID":3,"quantity":1,"brandID":[]}]}.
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
  auto& phone = engine_.service<engine::Screen>();
  phone.width = 1080;
  phone.height = 1920;
  // The raw pointer is taken before the move: the preference service owns the storage, and tests
  // only look at it through this member.
  auto memory = std::make_unique<engine::MemoryPreferenceStorage>(std::nullopt);
  storage = memory.get();
  engine_.install(std::make_unique<engine::PreferenceService>(std::move(memory)));
  auto recorder = std::make_unique<RecordingAnalytics>();
  analytics = recorder.get();
  engine_.install<AnalyticsService>(std::move(recorder));
  // The stage file from memory; the catalogue, the layout and the rest from the content folder.
  assets().setFileReader([this](const std::filesystem::path& file) -> std::optional<std::string> {
    // Matches the file name alone, whatever its folder, and reads stageText at call time, so
    // orders served later still count until the asset is loaded. With no text set, the file on
    // disk is read.
    if (file.filename() == "Stage.json" && !stageText.empty()) return stageText;
    engine::FileRead read = engine::readRegularFile(file, engine::Assets::kMaxFileBytes);
    return read.ok() ? std::optional<std::string>(std::move(read.bytes)) : std::nullopt;
  });
  ServeStage(DefaultOrders());
  content = storeContent(assets());

  buildMainScene(engine_);
  game_ = GameManager::Instance();
  ui_ = UIManager::Instance();
  camera_ = game_->cam;
  ui_->bootOnBegin = false;  // the tests play the boot's parts themselves

  // The gameplay screen alone, from its template, under the canvas: shown by the staging when
  // the camera arrives.
  const auto made = assets().load<engine::Template>(Const::UI_PATH + "Gameplay");
  if (!made || !made->root) {
    // ASSERT macros cannot be used in a constructor, so the failure is recorded and the set-up
    // stops by hand.
    ADD_FAILURE() << "the gameplay screen's template cannot be built";
    return;
  }
  SceneObject& root = scene().createInstance(*made->root, ui_->canvas.get());
  root.setActive(false);
  ui_->gameplay = root;
  screen_ = root.get<UIGameplay>();
  ui_->uiGameplay = screen_;
}

std::vector<StageOrder> GameplayTest::DefaultOrders() {
  return {std::vector<StageLine>{{kCola, 1, 2, {kThirdCola, kJuice}}, {kOtherCola, 1, 1}, {kJuice, 2, 1}},
          std::vector<StageLine>{{kMilk, 3, 1}}};
}

// Two orders give each day the keys phase1 and phase2 only; orders after the fourth are dropped.
void GameplayTest::ServeStage(const std::vector<StageOrder>& orders) {
  const char* keys[] = {"phase1", "phase2", "phase3", "phase4"};
  std::string day = R"({"level":"day")";
  for (size_t i = 0; i < orders.size() && i < 4; ++i) day += ",\"" + std::string(keys[i]) + "\":" + Json(orders[i]);
  day += "}";
  stageText = R"({"orderData":[)";
  for (int d = 0; d < Const::TOTAL_LEVEL; ++d) stageText += (d ? "," : "") + day;
  stageText += "]}";
}

void GameplayTest::LoadStage() {
  // Runs the load to its end first, so the result checked below is final.
  runToEnd(start(StageManager::Instance()->PreLoad()));
  ASSERT_FALSE(StageManager::Instance()->BootFailed()) << *StageManager::Instance()->BootError();
}

uint64_t GameplayTest::LoadLevel() {
  const uint64_t before = time().fixedStepCount;
  runToEnd(start(game().LoadLevel(false)));
  return time().fixedStepCount - before;
}

void GameplayTest::StartOrder() {
  GameManager& gm = game();
  gm.IsGameplay(true);
  gm.SpawnOrderItems();
  // The lines are those copied at the level load, so LoadLevel must come before this; front()
  // below needs at least one.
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
  // Lifts the finger where it last was, so letting go adds no movement to a drag.
  input().pointerUp(input().pointerPosition());
  frame();
}

void GameplayTest::Tap(engine::Vec3 world) {
  Press(world);
  Release();
}

void GameplayTest::PickProduct(int id) {
  const std::optional<ProductReach> reach = reachableShelfProduct(game(), id);
  ASSERT_TRUE(reach.has_value()) << "no product " << id << " within reach";
  input().pointerDown(reach->at);
  frame();
  Release();
  Seconds(2);
}

void GameplayTest::DragTo(Item& item, engine::Vec3 to) {
  Press(item.transform().position());
  // A held product shows above the finger, so the finger goes where FingerFor puts the product
  // over the target. The target's own height is replaced by the hold height.
  input().pointerMove(Item::FingerFor(camera(), Vec3(to.x, Item::kDragHeight, to.z)));
  frame();
  frame();  // a drag frame after the move
  Release();
  Seconds(1.5);  // falls
}

void GameplayTest::DragToBox(Item& item) { DragTo(item, BoxAt()); }

void GameplayTest::Click(engine::ui::Button& button) {
  const auto rect = engine::uiScreenRect(button.object());
  ASSERT_TRUE(rect.has_value());
  const Vec2 centre = rect->position + rect->size * 0.5f;
  input().pointerDown(centre);
  frame();
  input().pointerUp(centre);
  frame();
}

// Takes the time of the first PlayFinish event, or the clip's full length if it has none, or 0
// without a closing state. Callers add a little to get past the event.
double GameplayTest::BoxClosing() const {
  const engine::AnimationState* close = game().levelController->closeBox->state(kCloseState);
  if (!close) return 0;
  for (const engine::AnimationEvent& event : close->events)
    if (event.operation == "PlayFinish") return event.time;
  return close->length;
}

Item* GameplayTest::Product(int id) const { return nearestShelfProduct(game(), id); }

// Goes by line number, then by pick order, and skips references that are now empty. A product
// picked while the phase matched no line is in none of these lists.
std::vector<Item*> GameplayTest::PickedProducts() const {
  std::vector<Item*> out;
  for (int n = 1; n <= 5; ++n)
    for (const auto& item : *game().PickList(n))
      if (item) out.push_back(item.get());
  return out;
}

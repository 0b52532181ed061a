#pragma once
// The game's own store on a portrait phone (1080 x 1920): the main scene, the level template
// and the gameplay screen built by the game's templates from the committed catalogue and
// layout; a stage file served from memory, small orders of real products that pass the stage
// check the boot makes; a memory preference store and a recording analytics service. The
// screen manager does not boot: the tests play its parts themselves, and only the gameplay
// screen is made. Players act through engine::Input.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "data/stage_manager.h"
#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/physics_body.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "gameplay/box.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/spawn_item.h"
#include "services/analytics_service.h"
#include "templates/store/store_content.h"
#include "testkit/recording_analytics.h"
#include "tests/core/fixture.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_manager.h"

// One order line of the stage file.
struct StageLine {
  int itemID;
  int camID;
  int quantity;
  std::vector<int> brandID = {};
};
using StageOrder = std::optional<std::vector<StageLine>>;

class GameplayTest : public CoreTest {
 protected:
  // Products of the catalogue the tests' orders use: four cans (6 units each) and a bottle (4)
  // on view 1, a juice on view 2 and a milk on view 3 (5 units each).
  static constexpr int kCola = 101, kOtherCola = 102, kThirdCola = 103, kSoda = 104, kLemonade = 105;
  static constexpr int kJuice = 201, kMilk = 301;

  GameplayTest();

  // The default first order: kCola (x2) and kOtherCola on view 1, with the alternatives
  // kThirdCola and kJuice; then kJuice on view 2. The second order: kMilk on view 3.
  static std::vector<StageOrder> DefaultOrders();

  // The stage file: every one of Const::TOTAL_LEVEL days holds these orders. Assets are cached:
  // serve before the first LoadStage.
  void ServeStage(const std::vector<StageOrder>& orders);
  // Reads the stage file as the boot does.
  void LoadStage();
  // Runs LoadLevel to its end; the fixed steps it took.
  uint64_t LoadLevel();
  // What the order board does: the products in play, the first shelf view, the gameplay screen.
  void StartOrder();

  // Input, as a finger does it, at the screen place of a world point.
  engine::Vec2 ScreenOf(engine::Vec3 world) const;
  void Press(engine::Vec3 world);
  void MoveTo(engine::Vec3 world);
  void Release();
  void Tap(engine::Vec3 world);
  // Picks the shelf product with this id (the nearest one a finger reaches), then lets the
  // camera settle.
  void PickProduct(int id);
  // Drags a product in the cart over the box (or to `to`) and lets go; it then falls.
  void DragToBox(Item& item);
  void DragTo(Item& item, engine::Vec3 to);
  // Taps the centre of a UI button.
  void Click(engine::ui::Button& button);

  // The shown shelf product of the live level scene with this id nearest the camera.
  Item* Product(int id) const;
  std::vector<Item*> PickedProducts() const;
  // The packing box of the live level scene, and the middle of its bottom.
  engine::SceneObject& BoxObject() const { return game().levelController->closeBox->object(); }
  engine::Vec3 BoxAt() const { return BoxObject().transform().position(); }
  // Seconds from the start of the box's closing to its last event, which finishes the order.
  double BoxClosing() const;
  // Slot i of the gameplay screen: the grandparent of its count, as the screen has it.
  engine::SceneObject& Slot(size_t i) const { return *screen().itemCount.at(i)->object().parent()->parent(); }
  void Seconds(double s) { engine_.advance(s); }
  // Whether an error line holding `part` was logged.
  static bool ErrorSays(std::string_view part) {
    for (const auto& e : engine::Log::entries())
      if (e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
  }

  GameManager& game() const { return *game_; }
  UIGameplay& screen() const { return *screen_; }
  UIManager& ui() const { return *ui_; }
  engine::Camera& camera() const { return *camera_; }
  engine::Input& input() { return engine_.service<engine::Input>(); }

  engine::MemoryPreferenceStorage* storage = nullptr;
  RecordingAnalytics* analytics = nullptr;
  std::string stageText;
  StoreContent content;  // what the store's templates are built from

 private:
  engine::Ref<GameManager> game_;
  engine::Ref<UIManager> ui_;
  engine::Ref<UIGameplay> screen_;
  engine::Ref<engine::Camera> camera_;
};

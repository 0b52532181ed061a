#pragma once
// A small supermarket built in the test: a camera, shelf-view and cart poses, drop points, spawn
// points, three cart skins, a level template "Prefabs/Stages/Stage1" (five shelf products, a
// cart, a box with its closing animation and the "Box" and "CheckInside" zones), product
// templates, a stage file served from memory, a gameplay screen on a canvas, a memory
// preference store and a recording analytics service. Players act through engine::Input.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/const.h"
#include "data/stage_manager.h"
#include "engine/animation/animation_player.h"
#include "engine/camera/camera.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "gameplay/box.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/spawn_item.h"
#include "services/analytics_service.h"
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
  static constexpr engine::Vec3 kBoxAt{10.f, 0.f, 0.f};
  static constexpr engine::Vec3 kCartAtBox{7.f, 0.f, 0.f};
  static constexpr engine::Vec3 kCartAtShelf{0.f, 0.f, -2.f};
  // The shelf products of the level template, by id, from left to right.
  static inline const std::vector<int> kShelfIds = {4, 4, 5, 6, 7, 9};

  GameplayTest();

  // The default first order: 4 (x2) and 9 on view 1 with the alternatives 5 and 6, then 6 on view 2;
  // the second order: 5 on view 3.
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
  // Picks the shelf product with this id (the first active one), then lets the camera settle.
  void PickProduct(int id);
  // Drags a product in the cart over the box (or to `to`) and lets go; it then falls.
  void DragToBox(Item& item);
  void DragTo(Item& item, engine::Vec3 to);
  // Taps the centre of a UI button.
  void Click(engine::ui::Button& button);

  // The shelf product of the live level scene with this id, active or not.
  Item* Product(int id) const;
  std::vector<Item*> PickedProducts() const;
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
  std::vector<engine::Ref<engine::SceneObject>> slots;  // of the gameplay screen

 private:
  void BuildWorld();
  void BuildScreen();
  static void BuildLevel(engine::SceneObject& root);

  engine::Ref<GameManager> game_;
  engine::Ref<UIManager> ui_;
  engine::Ref<UIGameplay> screen_;
  engine::Ref<engine::Camera> camera_;
};

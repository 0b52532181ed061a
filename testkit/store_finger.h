#pragma once
// A finger playing an order on the store's real content (after testkit/store_session.h has
// booted it and started the order): presses on the shelves' products at the screen places the
// camera shows them, drags from the cart over the box, taps on UI widgets. Each step runs the
// frames it needs at 1/60 s and answers "" when it went as a player expects, or what went wrong.
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/platform.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "autoplay/scene_reading.h"
#include "testkit/store_session.h"

class StoreFinger {
 public:
  static constexpr int kPatience = 600;  // frames (10 s) any wait may take
  static constexpr int kDragSteps = 8;   // pointer moves on the way from the cart to the box

  explicit StoreFinger(engine::Engine& engine) : engine_(engine) {}

  void frame() { engine_.step(1.0 / 60); }
  template <class Done>
  bool framesUntil(Done done) {
    for (int i = 0; i < kPatience; ++i) {
      if (done()) return true;
      frame();
    }
    return done();
  }

  void tap(engine::Vec2 at) {
    input().pointerDown(at);
    frame();
    input().pointerUp(at);
    frame();
  }
  // A tap on the middle of a shown widget; false when it is not on the screen.
  bool tap(const engine::SceneObject& widget) {
    const auto rect = engine::uiScreenRect(widget);
    if (!widget.activeInScene() || !rect) return false;
    tap(rect->position + rect->size * 0.5f);
    return true;
  }

  // Presses products of the line's id on its view's shelf until line `n` (from 1) has its quantity.
  std::string pickLine(const ItemData& line, int n) {
    GameManager& game = *GameManager::Instance();
    if (!framesUntil([&] { return cameraOn(game, line.camID); })) return "the camera never reached view " + std::to_string(line.camID);
    const auto& picked = *game.PickList(n);
    while (picked.size() < size_t(line.quantity)) {
      Item* item = nearestShelfProduct(game, line.itemID);
      const std::string what = "product " + std::to_string(line.itemID);
      if (!item) return "no " + what + " left on the shelf of view " + std::to_string(line.camID);
      const size_t before = picked.size();
      std::string place;
      const engine::Vec2 at = onScreen(item->transform().position(), what, place);
      if (!place.empty()) return place;
      tap(at);
      if (!item->isClicked || picked.size() != before + 1) return "a press on " + what + " did not pick it";
    }
    return "";
  }

  // Drags a product from the cart over the box at the drag height and lets go; it falls in.
  std::string dropInBox(Item& item) {
    GameManager& game = *GameManager::Instance();
    const engine::SceneObject& box = game.levelController->closeBox->object();
    const engine::Vec3 from = item.transform().position();
    const std::string what = "product " + std::to_string(item.itemID);
    std::string place;
    const engine::Vec2 grip = onScreen(from, what + " in the cart", place);
    if (!place.empty()) return place;
    input().pointerDown(grip);
    frame();
    if (!item.isDrag) return "a press on " + what + " in the cart did not take it";
    const std::optional<engine::Vec2> drop = boxDropPoint(game, from);
    if (!drop) return "there is no box to drop " + what + " into";
    const engine::Vec2 to = *drop;
    for (int i = 1; i <= kDragSteps; ++i) {
      input().pointerMove(glm::mix(grip, to, float(i) / kDragSteps));
      frame();
    }
    input().pointerUp(to);
    frame();
    if (!item.canPlace) return what + " was let go outside the box's placing zone";
    if (!framesUntil([&] { return item.object().parent() == &box; })) return what + " did not land in the box";
    return "";
  }

 private:
  engine::Input& input() { return engine_.service<engine::Input>(); }

  // The screen place of a world point; `error` says so when a finger cannot reach it.
  engine::Vec2 onScreen(engine::Vec3 world, const std::string& what, std::string& error) {
    const engine::Vec3 s = GameManager::Instance()->cam->worldToScreen(world);
    const auto& screen = engine_.service<engine::Screen>();
    if (!(s.z > 0.f && s.x > 0.f && s.x < float(screen.width) && s.y > 0.f && s.y < float(screen.height)))
      error = what + " is off the screen at " + std::to_string(s.x) + ", " + std::to_string(s.y);
    return engine::Vec2(s);
  }

  engine::Engine& engine_;
};

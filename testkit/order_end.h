#pragma once
// The end of an order on the booted store (testkit/store_session.h), set up as a test or a
// picture needs it: the current order's lines replaced, products put in the pick lists as if
// picked, and the order finished as won.
//   setOrderLines(game, std::vector<ItemData>{{101, 1, 2}, {401, 2, 1}});  // before the picks
//   pickProducts(scene, game, 1, 101, 2);
//   finishOrder(game);  // the win screen shows 2 s later, the order is counted 1 s after that
#include <optional>
#include <string>
#include <vector>

#include "data/stage_manager.h"
#include "engine/physics/physics_body.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"

// Makes order `order` (0 to 3; -1: the current one) of the current day hold `lines`, or be
// absent for nullopt; false when the stage has no such day. The order in play holds a copy of
// its lines, so when `order` is the current one it is started again from the changed stage, as
// the level load would: set the lines before picking.
inline bool setOrderLines(GameManager& game, std::optional<std::vector<ItemData>> lines, int order = -1) {
  engine::Ref<StageManager> stage = StageManager::Instance();
  const int day = game.Level() - 1;
  if (!stage || day < 0 || size_t(day) >= stage->data.orderData.size()) return false;
  const int index = order < 0 ? game.LastOrder() : order;
  if (index < 0 || index >= kOrdersPerDay) return false;
  *OrderLists(stage->data.orderData[size_t(day)])[size_t(index)] = std::move(lines);
  if (index == game.LastOrder()) game.SetUpOrder();
  return true;
}

// `count` products of `itemID` in the pick list of line `line` (1 to 5), standing in for
// products picked off the shelves.
inline void pickProducts(engine::Scene& scene, GameManager& game, int line, int32_t itemID, int count) {
  std::vector<engine::Ref<Item>>* list = game.PickList(line);
  if (!list) return;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& product = scene.create("Picked" + std::to_string(itemID));
    product.add<engine::PhysicsBody>();
    Item& item = product.add<Item>();
    item.itemID = itemID;
    item.isClicked = true;
    list->emplace_back(item);
  }
}

// Finishes the order in play as won, as the packed box does.
inline void finishOrder(GameManager& game) {
  game.IsGameplay(true);
  game.FinishGame(true);
}

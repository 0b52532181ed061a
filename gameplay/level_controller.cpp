#include "gameplay/level_controller.h"

#include <algorithm>

#include "core/debug_log.h"
#include "engine/engine.h"
#include "engine/physics/physics_body.h"
#include "gameplay/drop_shadow.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"

void LevelController::Init() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  game->TotalItem(0);
  items.clear();
  for (Item* item : object().findAllInChildren<Item>()) items.emplace_back(item);
  int32_t wanted = 0;
  for (const ItemData& line : game->CurrentOrder()) wanted += line.quantity;
  game->TotalItem(wanted);
  if (cart) game->HangDropPointsOn(*cart);
  HideItem();
  ChangeCharacter(game->SkinUsed());
}

void LevelController::HideItem() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game || game->isShowItem) return;
  // The wanted products and the alternatives named on the first line stay; an order without
  // lines, or no order at all, shows nothing.
  const std::span<const ItemData> lines = game->CurrentOrder();
  const auto shown = [&](int32_t id) {
    if (std::any_of(lines.begin(), lines.end(), [id](const ItemData& l) { return l.itemID == id; })) return true;
    return !lines.empty() && std::find(lines.front().brandID.begin(), lines.front().brandID.end(), id) != lines.front().brandID.end();
  };
  for (const engine::Ref<Item>& item : items)
    if (item && !shown(item->itemID)) item->object().setActive(false);
}

void LevelController::ChangeCharacter(int32_t id) {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  const bool known = id >= 0 && size_t(id) < game->cartSkins.size();
  const std::shared_ptr<engine::Template> skin = known ? game->cartSkins[size_t(id)] : nullptr;
  if (!skin || !skin->root) {
    DebugLog::LogError("LevelController: cart skin " + std::to_string(id) + " has no model in GameManager.cartSkins (" +
                       std::to_string(game->cartSkins.size()) + " entries); the cart stays as it is");
    return;
  }
  engine::Scene& scene = engine::currentScene();
  game->TakeDropPointsOffCart();  // not destroyed with the old cart
  const engine::Transform& place = cart ? cart->transform() : transform();
  const engine::Vec3 position = place.position();
  const engine::Quat rotation = place.rotation();
  engine::SceneObject& made = scene.createInstance(*skin->root, &object());
  made.transform().setPosition(position);
  made.transform().setRotation(rotation);
  if (cart) scene.destroy(*cart);  // what hangs on it goes with it
  cart = made;
  game->HangDropPointsOn(made);
}

void LevelController::CloseBox() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!closeBox) {
    DebugLog::LogError("LevelController: no box (closeBox) to close");
    return;
  }
  engine::Scene& scene = engine::currentScene();
  // The packing place outlives the level scenes: the copy an earlier order left there goes, or
  // every order of a long run would add one more box (and its products) to the scene.
  if (game && game->camPacking)
    for (const auto& earlier : game->camPacking->children()) scene.destroy(*earlier);
  // A still copy of the box with what is in it, shown at the packing place.
  engine::SceneObject& copy = scene.createInstance(closeBox->object(), game ? game->camPacking.get() : nullptr);
  if (auto* player = copy.get<engine::AnimationPlayer>()) {
    player->setEnabled(false);  // stands still until it is gone at the end of the frame
    scene.destroy(*player);
  }
  // Only a picture: its products are not products any more (nothing to pick, drag or return), and
  // with no counter under the packing place a body left to physics would fall out of the store.
  for (Item* product : copy.findAllInChildren<Item>(true)) scene.destroy(*product);
  for (engine::PhysicsBody* body : copy.findAllInChildren<engine::PhysicsBody>(true)) body->setKinematic(true);
  copy.transform().setLocalPosition(engine::Vec3(0.f));
  copy.transform().setLocalAngles(engine::Vec3(0.f));
  closeBox->play("Close");
}

void LevelController::onFixedStep() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  for (const OrderInPlay::PickList& picked : game->Order().AllPicks())
    for (const engine::Ref<Item>& item : picked)
      if (item) item->ReturnIfFallen(*game);
}

void LevelController::visitRefs(engine::RefVisitor& visit) {
  visit(closeBox);
  visit(cart);
  visit(items);
  visit(dropShadow);
}

#pragma once
// The root of a level scene: prepares it for the current order (counts the wanted products,
// hides the shelf products the order does not show, dresses the cart) and packs the box.
#include <cstdint>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class DropShadow;
class Item;

class LevelController final : public engine::Cloneable<LevelController> {
 public:
  engine::Ref<engine::AnimationPlayer> closeBox;  // the box; products in it hang on its object
  engine::Ref<engine::SceneObject> cart;          // the cart model in use
  std::vector<engine::Ref<Item>> items;           // every product of the level scene, from Init
  engine::Ref<DropShadow> dropShadow;             // under the held product

  // Once, right after the level scene is made.
  void Init();
  // Swaps the cart model for skin `id`, in the old cart's place; the drop points go along.
  void ChangeCharacter(int32_t id);
  // Leaves a still copy of the box at the packing place and plays "Close" on the box.
  void CloseBox();

  // Picked products that fell to the floor go back into the cart (Item::ReturnIfFallen).
  void onFixedStep() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  void HideItem();
};

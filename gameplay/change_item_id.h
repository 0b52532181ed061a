#pragma once
// Authoring aid: renumbers the products of a level scene while it is edited, never in play.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

class Item;

class ChangeItemID final : public engine::Cloneable<ChangeItemID> {
 public:
  bool changeID = false;              // renumbering on
  int32_t firstNumber = 0;            // the id of the first product
  std::vector<engine::Ref<Item>> items;  // in the order in which they get their ids

  // Called by the authoring tool whenever a value of the component is edited.
  void onEdit();

  void visitRefs(engine::RefVisitor& visit) override;
};

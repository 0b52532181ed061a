/*
 * Numbers listed items by slot: from 10 with the second empty, 10 and 12.
 */
#include "gameplay/change_item_id.h"

#include "gameplay/item.h"

void ChangeItemID::onEdit() {
  if (!changeID) return;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]) items[i]->itemID = firstNumber + int32_t(i);
}

void ChangeItemID::visitRefs(engine::RefVisitor& visit) { visit(items); }

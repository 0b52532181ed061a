#include "gameplay/change_item_id.h"

#include "gameplay/item.h"

void ChangeItemID::onEdit() {}
void ChangeItemID::visitRefs(engine::RefVisitor& visit) { visit(items); }

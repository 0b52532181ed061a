#include "gameplay/item.h"

#include "engine/physics/collider.h"

void Item::onBegin() {}
void Item::onPress() {}
void Item::onDrag() {}
void Item::onRelease() {}
void Item::onTriggerEnter(engine::Collider&) {}
void Item::onTriggerExit(engine::Collider&) {}
void Item::visitRefs(engine::RefVisitor& visit) { visit(rb); }

#include "gameplay/spawn_item.h"

void SpawnItem::Spawn(int32_t) {}
engine::Routine SpawnItem::_Spawn(std::string, uint64_t) { co_return; }
engine::Routine SpawnItem::LoadParticle(std::string, PreLoader::Callback, engine::SceneObject*) { co_return; }
void SpawnItem::visitRefs(engine::RefVisitor& visit) { visit(currItem); }

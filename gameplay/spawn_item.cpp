#include "gameplay/spawn_item.h"

#include "core/const.h"
#include "core/debug_log.h"
#include "core/particle_manager.h"
#include "engine/engine.h"

void SpawnItem::Spawn(int32_t id) {
  // The latest call wins: a load still under way is stopped before it shows anything.
  if (spawning_.running()) stopRoutine(spawning_);
  spawning_ = startRoutine(_Spawn(std::to_string(id), ++generation_));
}

engine::Routine SpawnItem::_Spawn(std::string obj, uint64_t generation) {
  if (currItem) engine::currentScene().destroy(*currItem);
  currItem.reset();
  // The callback runs inside the nested load, while this routine's frame waits on it.
  engine::Ref<engine::SceneObject> made;
  const std::string path = Const::ITEM_PATH + obj;
  co_await LoadParticle(path, [&made](engine::SceneObject* instance) { made = instance; }, &object());
  if (generation != generation_) {  // a later call came while this one could not be stopped
    if (made) engine::currentScene().destroy(*made);
    co_return;
  }
  currItem = made;
  if (!currItem) DebugLog::LogError("SpawnItem: no product template at \"" + path + "\" (itemID " + obj + ")");
}

engine::Routine SpawnItem::LoadParticle(std::string path, PreLoader::Callback act, engine::SceneObject* parent) {
  return ParticleManager::LoadParticle(std::move(path), std::move(act), parent);
}

void SpawnItem::visitRefs(engine::RefVisitor& visit) { visit(currItem); }

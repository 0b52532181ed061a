#pragma once
// A spawn point that shows one product of the current order, loaded by its id. A new Spawn
// replaces what an earlier one shows or is still loading: the latest call wins.
#include <cstdint>
#include <string>

#include "core/pre_loader.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class SpawnItem final : public engine::Cloneable<SpawnItem> {
 public:
  engine::Ref<engine::SceneObject> currItem;  // the product shown, or empty

  void Spawn(int32_t id);
  // Loads the template at `path` and makes an instance under `parent`, checking once per fixed
  // step; `act` gets the instance, or empty when nothing was loaded.
  static engine::Routine LoadParticle(std::string path, PreLoader::Callback act, engine::SceneObject* parent);

  void visitRefs(engine::RefVisitor& visit) override;

 private:
  engine::Routine _Spawn(std::string obj, uint64_t generation);

  engine::RoutineHandle spawning_;
  uint64_t generation_ = 0;  // of the latest Spawn; an older load that finishes late is dropped
};

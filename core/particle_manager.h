#pragma once
// Short visual effects by name: an effect template from Const::PARTICLE_PATH is loaded,
// placed, left to play for `time` seconds of game time and then removed. A time of 0 leaves
// the effect for good (it goes with its parent). The waiting belongs to the manager, not to
// the caller, and stands still while the time scale is 0. A name with no template shows
// nothing and logs nothing.
//
//   ParticleManager::Instance()->StartParticle("Item_Pickup", item.transform().position(), 2.f);
//   ParticleManager::Instance()->StartParticle("Conffeti", {3.2f, 1.2f, -3.7f}, 0.f, &level);
#include <string>

#include "core/pre_loader.h"
#include "core/singleton_component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class ParticleManager final : public SingletonComponent<ParticleManager> {
 public:
  // At the scene root, at world position `pos` with world rotation `rot`.
  void StartParticle(const std::string& obj, engine::Vec3 pos, engine::Quat rot, float time);
  // At the scene root, at world position `pos`; the template's own rotation.
  void StartParticle(const std::string& obj, engine::Vec3 pos, float time);
  // Under `parent`, at world position `pos`; the template's rotation, relative to the parent.
  void StartParticle(const std::string& obj, engine::Vec3 pos, float time, engine::SceneObject* parent);
  // Under `parent`, at the template's position and rotation relative to it.
  void StartParticle(const std::string& obj, float time, engine::SceneObject* parent);

  // Loads the template at `path` and makes an instance under `parent` (nullptr: the scene
  // root), its saved pose taken as local; `act` gets the instance, or empty, silently, when
  // there is no template or the parent is destroyed meanwhile. Each test of the request is
  // followed by one fixed step of waiting.
  static engine::Routine LoadParticle(std::string path, PreLoader::Callback act, engine::SceneObject* parent);

 private:
  struct Placement {
    bool atPosition = false;
    engine::Vec3 position{0.f};
    bool withRotation = false;
    engine::Quat rotation = engine::kIdentityRotation;
    bool underParent = false;
    engine::Ref<engine::SceneObject> parent;

    Placement& at(engine::Vec3 p) { return atPosition = true, position = p, *this; }
    Placement& turnedTo(engine::Quat q) { return withRotation = true, rotation = q, *this; }
    Placement& under(engine::SceneObject* p) { return underParent = p != nullptr, parent = p, *this; }
  };
  engine::Routine _StartParticle(std::string obj, Placement where, float time);
};

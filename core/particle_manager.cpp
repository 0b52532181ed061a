/*
 * Turns the StartParticle overloads into one Placement and one routine that loads the effect,
 * poses it, waits and removes it. The routine runs on the manager and follows the effect and its
 * parent through Refs, which it tests again after waiting, since either may be destroyed in
 * between.
 */
#include "core/particle_manager.h"

#include "core/const.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/scene.h"

void ParticleManager::StartParticle(const std::string& obj, engine::Vec3 pos, engine::Quat rot, float time) {
  startRoutine(_StartParticle(obj, Placement{}.at(pos).turnedTo(rot), time));
}

void ParticleManager::StartParticle(const std::string& obj, engine::Vec3 pos, float time) {
  startRoutine(_StartParticle(obj, Placement{}.at(pos), time));
}

void ParticleManager::StartParticle(const std::string& obj, engine::Vec3 pos, float time, engine::SceneObject* parent) {
  startRoutine(_StartParticle(obj, Placement{}.at(pos).under(parent), time));
}

void ParticleManager::StartParticle(const std::string& obj, float time, engine::SceneObject* parent) {
  startRoutine(_StartParticle(obj, Placement{}.under(parent), time));
}

// Name and placement are taken by value: the routine goes on after StartParticle has returned,
// when the caller's string may be gone.
engine::Routine ParticleManager::_StartParticle(std::string obj, Placement where, float time) {
  co_await engine::nextFixedStep();
  // A parent destroyed before the load began has no place for the effect.
  if (where.underParent && !where.parent) co_return;
  engine::Ref<engine::SceneObject> made;
  // Capturing `made` by reference holds because it lives in this coroutine's frame, which stays
  // suspended here until the load has ended.
  co_await LoadParticle(Const::PARTICLE_PATH + obj, [&made](engine::SceneObject* instance) { made = instance; },
                        where.parent.get());
  if (!made) co_return;
  engine::Transform& pose = made->transform();
  // Fields not asked for are left alone, so the template's own pose remains.
  if (where.atPosition) pose.setPosition(where.position);
  if (where.withRotation) pose.setRotation(where.rotation);
  co_await engine::nextFixedStep();
  if (time == 0.f) co_return;  // kept: its parent, or something else, removes it
  co_await engine::waitSeconds(time);
  // Empty when the effect went first, with its parent for instance.
  if (made) engine::currentScene().destroy(*made);
}

engine::Routine ParticleManager::LoadParticle(std::string path, PreLoader::Callback act, engine::SceneObject* parent) {
  return PreLoader::LoadQuietly(std::move(path), std::move(act), parent);
}

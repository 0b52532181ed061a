/*
 * Links a component to its owner object, and through it to the scene and the engine's routine
 * scheduler. The accessors throw on a detached component, while the enable and stop calls tolerate
 * one.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/type_names.h"

namespace engine {

Component::~Component() {
  // A component destroyed while live is still in the scene's hook list, which would otherwise keep
  // a dangling pointer.
  if (live_ && object_ && object_->scene()) object_->scene()->forgetLive(*this);
}

SceneObject& Component::object() const {
  if (!object_) throw EmptyReference("component is not attached to a scene object");
  return *object_;
}

Transform& Component::transform() const { return object().transform(); }

const std::string& Component::name() const { return object().name(); }

std::string Component::typeName() const { return readableTypeName(typeid(*this).name()); }

// Works on a detached component, where name() would throw, so startRoutine can use it in its error
// message.
std::string Component::describe() const {
  return "'" + (object_ ? object_->path() : std::string("(detached)")) + "' (" + typeName() + ")";
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // With the object inactive, running() is false whatever the flag says, so the flag is only
  // stored.
  if (object_ && object_->scene() && object_->activeInScene())
    object_->scene()->componentEnabledChanged(*this);
}

bool Component::running() const {
  return enabled_ && object_ && object_->scene() && object_->activeInScene();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_ || !object_->scene() || !object_->activeInScene()) {
    Log::error("cannot start a routine on " + describe() + ": its object is not active in the scene");
    return {};
  }
  // Passing this as owner is what lets stopAllRoutines find the routine later.
  return object_->scene()->engine().routines().start(std::move(routine), this);
}

void Component::stopRoutine(const RoutineHandle& handle) {
  if (object_ && object_->scene()) object_->scene()->engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
  if (object_ && object_->scene()) object_->scene()->engine().routines().stopOwnedBy(*this);
}

}  // namespace engine

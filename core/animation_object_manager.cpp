/*
 * Each animation is a chain of two scale tweens, the second started from the completion callback
 * of the first. The public methods pick the targets; ShrinkOne and GrowOne stop the target's
 * running tweens and start the first stage, and _Shrinked and _Growth run the second. Nothing is
 * stored in between: the callbacks carry the remaining arguments and a reference that shows
 * whether the object still exists.
 */
#include "core/animation_object_manager.h"

#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"

namespace {

const engine::Vec3 kZero(0.f);
constexpr float kOvershoot = 1.1f;

bool isZero(engine::Vec3 scale) { return scale == kZero; }

// The active direct children, in hierarchy order.
std::vector<engine::Ref<engine::SceneObject>> activeChildren(engine::Transform& transform) {
  // A separate list of references, so the callers can animate and switch objects without walking
  // the container's own child list.
  std::vector<engine::Ref<engine::SceneObject>> out;
  const engine::SceneObject& container = transform.object();
  if (!container.activeInScene()) return out;
  for (const auto& child : container.children())
    if (child->activeFlag()) out.emplace_back(*child);
  return out;
}

// Runs `next` once the tween ends; the tween stops silently, and `next` never runs, if
// the object is destroyed first.
engine::TweenOptions then(std::function<void()> next) {
  engine::TweenOptions options;
  options.whenDone = std::move(next);
  return options;
}

}  // namespace

void AnimationObjectManager::Shrinked(engine::Transform& transform, float duration, bool onParent,
                                      Action whenDone) {
  if (!onParent) return ShrinkOne(transform, duration, false, std::move(whenDone));
  for (const auto& child : activeChildren(transform)) {
    if (!child || isZero(child->transform().localScale())) continue;
    // The exchange hands the callback to the first child that passes the test and leaves an empty
    // one for the rest; if none passes, it never runs.
    ShrinkOne(child->transform(), duration, true, std::exchange(whenDone, {}));
  }
}

void AnimationObjectManager::ShrinkOne(engine::Transform& transform, float duration, bool onParent,
                                       Action whenDone) {
  const engine::Vec3 size = transform.localScale();
  if (isZero(size)) return;
  engine::SceneObject& object = transform.object();
  engine::Tweens& tweens = engine::tweens();
  tweens.stopAll(object);
  const engine::Ref<engine::SceneObject> ref(object);
  // At scale 2 and duration 0.4 this rises to 2.2 in 0.2 s, then _Shrinked goes to 0 in 0.4 s.
  tweens.scale(object, size * kOvershoot, duration * 0.5, then([ref, duration, onParent, whenDone] {
                 if (ref) _Shrinked(ref->transform(), kZero, duration, onParent, whenDone);
               }));
}

void AnimationObjectManager::_Shrinked(engine::Transform& transform, engine::Vec3 /*normalSize*/, float duration,
                                       bool onParent, Action whenDone) {
  const engine::Ref<engine::SceneObject> ref(transform.object());
  engine::tweens().scale(transform.object(), kZero, duration, then([ref, onParent, whenDone] {
                           // Runs before the check because the callback may itself destroy the
                           // object, which at this point has not yet been switched off here.
                           if (whenDone) whenDone();
                           if (!ref) return;
                           ref->setActive(false);
                           if (onParent && ref->parent()) ref->parent()->setActive(false);
                         }));
}

void AnimationObjectManager::Growth(engine::Transform& transform, engine::Vec3 targetSize, float duration,
                                    bool onParent, Action whenDone) {
  // Must come first: activeChildren returns nothing for an inactive container.
  transform.object().setActive(true);
  if (!onParent) {
    // Leaves the object switched on, without calling whenDone.
    if (isZero(transform.localScale()) && isZero(targetSize)) return;
    return GrowOne(transform, targetSize, duration, std::move(whenDone));
  }
  for (const auto& child : activeChildren(transform)) {
    if (!child) continue;
    // Read before GrowOne sets the scale to zero, as this is the size to grow back to.
    const engine::Vec3 size = child->transform().localScale();
    child->setActive(true);
    GrowOne(child->transform(), size, duration, std::exchange(whenDone, {}));
  }
}

void AnimationObjectManager::GrowOne(engine::Transform& transform, engine::Vec3 targetSize, float duration,
                                     Action whenDone) {
  engine::SceneObject& object = transform.object();
  transform.setLocalScale(kZero);
  engine::Tweens& tweens = engine::tweens();
  // Abandons a pop-out still under way, and with it the switching off at its end.
  tweens.stopAll(object);
  const engine::Ref<engine::SceneObject> ref(object);
  // With target 1 and duration 0.3: 0 to 1.1 in 0.3 s, then back to 1 in another 0.3 s.
  tweens.scale(object, targetSize * kOvershoot, duration, then([ref, targetSize, duration, whenDone] {
                 if (ref) _Growth(ref->transform(), targetSize, duration, whenDone);
               }));
}

void AnimationObjectManager::_Growth(engine::Transform& transform, engine::Vec3 targetSize, float duration,
                                     Action whenDone) {
  engine::tweens().scale(transform.object(), targetSize, duration, then(std::move(whenDone)));
}

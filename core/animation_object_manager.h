#pragma once
// Pop-out and pop-in scale animations in two stages that overshoot to 110 % of the size:
// `Shrinked` grows a little, shrinks to nothing and switches the object off; `Growth`
// switches it on and grows it from nothing past its size and back. With `onParent` the
// direct children of the container are animated instead (and, for `Shrinked`, the
// container is switched off when the first child is done). Only the first animated object
// carries `whenDone`. The tweens run on game time with the tweening layer's default ease.
#include <functional>

#include "engine/math.h"
#include "engine/transform.h"

class AnimationObjectManager {
 public:
  using Action = std::function<void()>;

  // Lasts 1.5 × duration. Does nothing (and never calls whenDone) at zero scale.
  static void Shrinked(engine::Transform& transform, float duration, bool onParent, Action whenDone = {});
  // Lasts 2 × duration. With onParent each child grows back to the scale it has now and
  // targetSize is not used.
  static void Growth(engine::Transform& transform, engine::Vec3 targetSize, float duration, bool onParent,
                     Action whenDone = {});

 private:
  static void ShrinkOne(engine::Transform& transform, float duration, bool onParent, Action whenDone);
  static void _Shrinked(engine::Transform& transform, engine::Vec3 normalSize, float duration, bool onParent,
                        Action whenDone);
  static void GrowOne(engine::Transform& transform, engine::Vec3 targetSize, float duration, Action whenDone);
  static void _Growth(engine::Transform& transform, engine::Vec3 targetSize, float duration, Action whenDone);
};

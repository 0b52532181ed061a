#pragma once
// Tweens a camera's vertical view angle; the tween stops if the camera is destroyed.
#include "engine/camera/camera.h"
#include "engine/tween/tweens.h"

namespace engine {

inline TweenId tweenViewAngle(Camera& camera, float degrees, double seconds, TweenOptions options = {}) {
  return tweens().value(
      camera, [&camera] { return camera.viewAngle; }, [&camera](float v) { camera.viewAngle = v; }, degrees,
      seconds, std::move(options));
}

}  // namespace engine

#pragma once
// Easing curves: progress through a tween (0 to 1) to the share of the way covered.
// Every curve maps 0 to 0 and 1 to 1; back and elastic ones overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};

// Tweens that name no ease use this one: quick to start, gentle to settle.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float applyEase(Ease ease, float t);

}  // namespace engine

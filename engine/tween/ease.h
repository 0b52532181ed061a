#pragma once
// Easing curves: progress through a tween (0 to 1) to the share of the way covered.
// Every curve maps 0 to 0 and 1 to 1; back and elastic ones overshoot in between.
// Defined here, as a switch over inline curves, so that the tween loop evaluates a curve
// in place: it runs once per tween per frame.
#include <cmath>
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

namespace ease_curves {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kBack = 1.70158f;

inline float inSine(float t) { return 1.f - std::cos(t * kPi * 0.5f); }
inline float inQuad(float t) { return t * t; }
inline float inCubic(float t) { return t * t * t; }
inline float inQuart(float t) { return t * t * t * t; }
inline float inExpo(float t) { return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f)); }
inline float inBack(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
inline float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
inline float inBounce(float t) { return 1.f - outBounce(1.f - t); }
inline float inElastic(float t) {
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return -std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.075f) * (2.f * kPi) / 0.3f);
}

// Every family from its "in" curve: "out" mirrors it, "in-out" runs one half of each.
template <float (*In)(float)>
float outOf(float t) { return 1.f - In(1.f - t); }
template <float (*In)(float)>
float inOutOf(float t) { return t < 0.5f ? In(2.f * t) * 0.5f : 1.f - In(2.f - 2.f * t) * 0.5f; }

}  // namespace ease_curves

inline float applyEase(Ease ease, float t) {
  using namespace ease_curves;
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
#define EASE_FAMILY(Name, in)                     \
  case Ease::In##Name: return in(t);              \
  case Ease::Out##Name: return outOf<in>(t);      \
  case Ease::InOut##Name: return inOutOf<in>(t);
  switch (ease) {
    case Ease::Linear: return t;
    EASE_FAMILY(Sine, inSine)
    EASE_FAMILY(Quad, inQuad)
    EASE_FAMILY(Cubic, inCubic)
    EASE_FAMILY(Quart, inQuart)
    EASE_FAMILY(Expo, inExpo)
    EASE_FAMILY(Back, inBack)
    EASE_FAMILY(Bounce, inBounce)
    EASE_FAMILY(Elastic, inElastic)
  }
#undef EASE_FAMILY
  return t;  // a value outside the enumeration: no shaping
}

}  // namespace engine

/*
 * Maps linear progress to eased progress through a table of function pointers indexed by the enum
 * value. The "in" shapes are written by hand, and two templates derive the "out" and "in-out"
 * variants from them at compile time. The table must list the curves in the enum's order.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr float kBack = 1.70158f;

float inSine(float t) { return 1.f - std::cos(t * kPi * 0.5f); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inExpo(float t) { return t <= 0.f ? 0.f : std::exp2(10.f * (t - 1.f)); }
float inBack(float t) { return t * t * ((kBack + 1.f) * t - kBack); }
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}
float inBounce(float t) { return 1.f - outBounce(1.f - t); }
float inElastic(float t) {
  // The formula alone would give about -0.0005 at 0.
  if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
  return -std::exp2(10.f * (t - 1.f)) * std::sin((t - 1.075f) * (2.f * kPi) / 0.3f);
}

// Every family from its "in" curve: "out" mirrors it, "in-out" runs one half of each.
using Curve = float (*)(float);
template <Curve In>
float outOf(float t) { return 1.f - In(1.f - t); }
// With `inQuad`, 0.25 gives 0.125 and 0.75 gives 0.875.
template <Curve In>
float inOutOf(float t) { return t < 0.5f ? In(2.f * t) * 0.5f : 1.f - In(2.f - 2.f * t) * 0.5f; }

float linear(float t) { return t; }

#define EASE_FAMILY(in) in, outOf<in>, inOutOf<in>
constexpr std::array<Curve, 25> kCurves = {
    linear,
    EASE_FAMILY(inSine), EASE_FAMILY(inQuad), EASE_FAMILY(inCubic), EASE_FAMILY(inQuart),
    EASE_FAMILY(inExpo), EASE_FAMILY(inBack), EASE_FAMILY(inBounce), EASE_FAMILY(inElastic),
};
#undef EASE_FAMILY
// Catches a missing or extra curve, not two that are swapped.
static_assert(kCurves.size() == size_t(Ease::InOutElastic) + 1, "one curve per ease");

}  // namespace

// A value beyond the table falls back to linear.
float applyEase(Ease ease, float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  const size_t i = size_t(ease);
  return i < kCurves.size() ? kCurves[i](t) : t;
}

}  // namespace engine

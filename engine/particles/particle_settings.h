#pragma once
// What a particle emitter does, as plain data: effect templates fill one of these and the
// emitter reads it. Times are seconds; angles are degrees; "over life" keys run from 0 (a
// particle's birth) to 1 (its end) and are held before the first key and after the last.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// A value picked uniformly between `min` and `max` for each particle.
struct FloatRange {
  float min = 0.f;
  float max = 0.f;
  FloatRange() = default;
  FloatRange(float both) : min(both), max(both) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

template <class V>
struct LifeKey {
  float time = 0.f;  // 0..1 of the particle's life
  V value{};
};
using CurveKey = LifeKey<float>;
using ColourKey = LifeKey<Colour>;

// Linear between keys sorted by time; `fallback` when there are none.
template <class V>
V sampleOverLife(const std::vector<LifeKey<V>>& keys, float t, V fallback) {
  if (keys.empty()) return fallback;
  if (t <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const LifeKey<V>& a = keys[i - 1];
    const LifeKey<V>& b = keys[i];
    if (t <= b.time) {
      const float span = b.time - a.time;
      const float f = span > 0.f ? (t - a.time) / span : 1.f;
      return a.value + (b.value - a.value) * f;
    }
  }
  return keys.back().value;
}

// `count` particles at once, `time` seconds into each emission cycle.
struct ParticleBurst {
  float time = 0.f;
  int count = 0;
};

struct ParticleSettings {
  // Emission. A cycle lasts `duration`; bursts in [0, duration) fire once per cycle.
  float duration = 1.f;
  bool looping = false;
  bool autoplay = true;
  bool unscaledTime = false;  // real time; by default game time, which stands still at time scale 0
  float rate = 0.f;           // particles per second during a cycle
  std::vector<ParticleBurst> bursts;
  int maxParticles = 64;      // the pool; emission beyond it is dropped

  // Each particle's start.
  FloatRange lifetime{1.f};
  FloatRange birthSpeed{1.f};
  FloatRange birthSize{0.1f};       // world units
  FloatRange birthAngle{0.f};    // degrees about the view axis
  FloatRange angularVelocity{0.f};  // degrees per second
  std::vector<Colour> birthColours{Colour(1.f)};  // one picked per particle
  Vec3 direction{0.f, 1.f, 0.f};    // local to the emitter's object
  float spreadAngle = 0.f;          // off `direction`; 180 sends them every way
  float spawnRadius = 0.f;          // births anywhere within this sphere around the emitter

  // Motion, in world space.
  Vec3 gravity{0.f};  // acceleration, units per second²
  float drag = 0.f;   // share of the velocity lost per second

  // Over life; both multiply the start values.
  std::vector<CurveKey> sizeOverLife;
  std::vector<ColourKey> colourOverLife;

  std::string sprite;  // empty: a soft round dot
};

}  // namespace engine

#pragma once
// A particle emitter: a component that births particles at its object's world position by
// its `settings` and moves them in world space until their lifetime is over.
//
// Simulation runs in fixed steps of `kParticleStep` seconds, so a given seed gives the same
// particles whatever the frame rate. Each play draws its seed from the engine's random
// numbers (or takes `randomSeed`), and the emitter then keeps a generator of its own, so
// other users of the engine's random numbers do not shift its particles mid-play.
// Particles live in a pool sized to `maxParticles` on play: no allocation while it runs.
//
// Enabled with `autoplay`, the emitter plays from the start; disabled, it stops and its
// particles vanish. The ParticleSystem advances every enabled emitter once a frame.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/component.h"
#include "engine/particles/particle_settings.h"
#include "engine/random.h"
#include "engine/render/draw_list.h"

namespace engine {

inline constexpr float kParticleStep = 1.f / 60.f;
// A long stall is not made up for beyond this many steps in one frame.
inline constexpr int kMaxParticleStepsPerFrame = 20;

struct Particle {
  Vec3 position{0.f};
  Vec3 velocity{0.f};
  Colour colour{1.f};  // the start colour; the over-life gradient is applied when drawn
  float size = 0.1f;   // the start size; likewise
  float rotation = 0.f;         // radians
  float angularVelocity = 0.f;  // radians per second
  float age = 0.f;
  float lifetime = 1.f;
};

class ParticleEmitter final : public Cloneable<ParticleEmitter> {
 public:
  ParticleEmitter() = default;
  // A copy takes the settings; it is not playing and has no particles.
  ParticleEmitter(const ParticleEmitter& other);

  ParticleSettings settings;
  uint32_t randomSeed = 0;  // 0: a fresh seed from the engine's random numbers at each play

  // From the start of a cycle; particles still alive are removed.
  void play();
  // Stops emitting; live particles finish their lives.
  void stop();
  void clear();

  bool isEmitting() const { return emitting_; }
  // Emitting, or particles still alive.
  bool isAlive() const { return emitting_ || count_ > 0; }
  std::span<const Particle> particles() const { return {pool_.data(), count_}; }
  size_t capacity() const { return pool_.size(); }
  // Seconds simulated since the last play.
  double playTime() const { return playTime_; }

  // Adds `seconds` to the clock and simulates every fixed step that is now due.
  void advance(double seconds);
  // One step of `dt` seconds: the particles age and move, then new ones are born.
  void simulate(float dt);
  // One quad per live particle, with its size and colour over life applied.
  void appendQuads(std::vector<ParticleQuad>& out) const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  void emitOver(float dt);
  void fireBursts(float from, float to);
  void emit(int count);
  Vec3 randomDirection(Vec3 axis, float spreadDegrees);
  Vec3 randomInSphere(float radius);
  float pick(FloatRange range) { return rng_.range(range.min, range.max); }
  uint32_t drawSeed() const;

  std::vector<Particle> pool_;  // the first `count_` are alive
  size_t count_ = 0;
  Random rng_;
  bool emitting_ = false;
  float cycleTime_ = 0.f;
  float rateCarry_ = 0.f;  // fractions of a particle owed by the rate
  double pending_ = 0;     // time not yet simulated
  double playTime_ = 0;
};

}  // namespace engine

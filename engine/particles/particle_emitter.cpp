/*
 * Runs a particle emitter from activation to drawing. Activation registers it with the particle
 * system, and playing seeds the generator, sizes the pool and resets the clocks; until then the
 * pool is empty and nothing can be born. Advancing cuts elapsed time into fixed steps, each of
 * which ages and moves the live particles before emitting new ones from bursts and rate. The live
 * particles stay packed at the front of the pool, which is what drawing reads.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRadiansPerDegree = kPi / 180.f;

// Two unit vectors at right angles to `axis` (a unit vector) and to each other.
void basisAround(Vec3 axis, Vec3& a, Vec3& b) {
  // A helper nearly parallel to the axis would give a cross product near zero, which cannot be
  // normalized.
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  a = glm::normalize(glm::cross(helper, axis));
  b = glm::cross(axis, a);
}

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Cloneable<ParticleEmitter>(other), settings(other.settings), randomSeed(other.randomSeed) {}

uint32_t ParticleEmitter::drawSeed() const {
  const Scene* scene = object().scene();
  if (!scene) return 1;
  const double u = scene->engine().service<Random>().value();
  return std::max<uint32_t>(1, uint32_t(u * 4294967296.0));
}

void ParticleEmitter::play() {
  rng_.seed(randomSeed != 0 ? randomSeed : drawSeed());
  const size_t size = size_t(std::max(settings.maxParticles, 0));
  // Replaying at the same size reuses the storage; old particles remain in it but are hidden by
  // the zero count.
  if (pool_.size() != size) {
    pool_.assign(size, Particle{});
    pool_.shrink_to_fit();
  }
  count_ = 0;
  emitting_ = true;
  cycleTime_ = 0.f;
  rateCarry_ = 0.f;
  pending_ = 0;
  playTime_ = 0;
}

void ParticleEmitter::stop() { emitting_ = false; }

void ParticleEmitter::clear() { count_ = 0; }

void ParticleEmitter::advance(double seconds) {
  if (!isAlive()) return;
  pending_ += std::max(seconds, 0.0);
  // A hair of slack so that frames summing to a whole number of steps give exactly that many.
  constexpr double kSlack = 1e-7;
  int steps = 0;
  while (pending_ + kSlack >= kParticleStep && steps < kMaxParticleStepsPerFrame) {
    simulate(kParticleStep);
    pending_ -= kParticleStep;
    ++steps;
  }
  // Time beyond the step cap is dropped: a 1 s stall runs 20 steps and keeps one step pending, not
  // 40.
  if (steps == kMaxParticleStepsPerFrame) pending_ = std::min(pending_, double(kParticleStep));
}

void ParticleEmitter::simulate(float dt) {
  playTime_ += dt;
  // Clamped so that strong drag stops a particle instead of reversing it; drag 3 keeps 0.95 of the
  // velocity per step.
  const float keep = std::max(0.f, 1.f - settings.drag * dt);
  for (size_t i = 0; i < count_;) {
    Particle& p = pool_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // Swap the last live one in: cheap, and the order stays deterministic.
      p = pool_[--count_];
      // The index stays put because the particle swapped in has not been aged yet.
      continue;
    }
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
    ++i;
  }
  if (emitting_) emitOver(dt);
}

void ParticleEmitter::emitOver(float dt) {
  // At least one step long, so a cycle always ends and a burst at 0 always fires.
  const float duration = std::max(settings.duration, kParticleStep);
  float remaining = dt;
  // A step may cross the end of a cycle. With duration 0.025 and looping, the second 1/60 s step
  // spends 0.0083 s finishing the cycle and the rest in the next one.
  while (remaining > 0.f && emitting_) {
    const float span = std::min(remaining, duration - cycleTime_);
    fireBursts(cycleTime_, cycleTime_ + span);
    rateCarry_ += std::max(settings.rate, 0.f) * span;
    // The slack keeps rate × duration whole despite float sums (10 per second for 1 s is 10).
    const int owed = int(rateCarry_ + 1e-4f);
    // At 90 per second each step adds 1.5, so one particle is born, then two.
    rateCarry_ -= float(owed);
    emit(owed);
    cycleTime_ += span;
    remaining -= span;
    if (cycleTime_ >= duration - 1e-6f) {
      cycleTime_ = 0.f;
      emitting_ = settings.looping;
    }
  }
}

// The half-open span makes a burst on the border of two spans fire once, in the later one.
void ParticleEmitter::fireBursts(float from, float to) {
  for (const ParticleBurst& burst : settings.bursts)
    if (burst.time >= from && burst.time < to) emit(burst.count);
}

void ParticleEmitter::emit(int count) {
  if (count <= 0) return;
  const Transform& where = transform();
  const Vec3 origin = where.position();
  const Quat turn = where.rotation();
  const float lengthSq = glm::dot(settings.direction, settings.direction);
  // A zero direction falls back to up, avoiding a division by zero.
  const Vec3 axis = turn * (lengthSq > 0.f ? settings.direction / std::sqrt(lengthSq) : Vec3(0, 1, 0));
  const size_t colours = settings.birthColours.size();
  // Births that find the pool full are lost, not owed to a later step.
  for (int n = 0; n < count && count_ < pool_.size(); ++n) {
    Particle& p = pool_[count_++];
    p.age = 0.f;
    // At least one step long, so the age / lifetime division when drawing never meets zero.
    p.lifetime = std::max(pick(settings.lifetime), kParticleStep);
    // Each draw advances the generator, so adding or reordering draws changes what a given seed
    // produces.
    p.position = origin + randomInSphere(settings.spawnRadius);
    p.velocity = randomDirection(axis, settings.spreadAngle) * pick(settings.birthSpeed);
    p.size = pick(settings.birthSize);
    p.rotation = pick(settings.birthAngle) * kRadiansPerDegree;
    p.angularVelocity = pick(settings.angularVelocity) * kRadiansPerDegree;
    p.colour = colours == 0 ? Colour(1.f) : settings.birthColours[size_t(rng_.range(0, int(colours)))];
  }
}

Vec3 ParticleEmitter::randomDirection(Vec3 axis, float spreadDegrees) {
  // Uniform over the spherical cap within `spreadDegrees` of the axis.
  const float spread = std::clamp(spreadDegrees, 0.f, 180.f) * kRadiansPerDegree;
  // Equal ranges of the cosine cover equal areas of a sphere; drawing the angle itself would crowd
  // particles around the axis.
  const float cosTheta = 1.f - rng_.range(0.f, 1.f) * (1.f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
  const float phi = rng_.range(0.f, 2.f * kPi);
  Vec3 a, b;
  basisAround(axis, a, b);
  return axis * cosTheta + (a * std::cos(phi) + b * std::sin(phi)) * sinTheta;
}

Vec3 ParticleEmitter::randomInSphere(float radius) {
  if (radius <= 0.f) return Vec3(0.f);
  const Vec3 way = randomDirection(Vec3(0, 1, 0), 180.f);
  // Volume grows with the cube of the radius, so a draw of 0.125 lands at half the radius; without
  // the root, births would bunch at the centre.
  return way * (radius * std::cbrt(rng_.range(0.f, 1.f)));
}

void ParticleEmitter::appendQuads(std::vector<ParticleQuad>& out) const {
  for (size_t i = 0; i < count_; ++i) {
    const Particle& p = pool_[i];
    const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
    ParticleQuad& q = out.emplace_back();
    q.position = p.position;
    q.size = p.size * sampleOverLife(settings.sizeOverLife, t, 1.f);
    q.colour = p.colour * sampleOverLife(settings.colourOverLife, t, Colour(1.f));
    q.rotation = p.rotation;
    q.sprite = settings.sprite;
  }
}

void ParticleEmitter::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<ParticleSystem>().add(*this);
  if (settings.autoplay) play();
}

void ParticleEmitter::onDeactivate() {
  // Both are needed: stopping alone would leave live particles, and the emitter would still count
  // as alive.
  stop();
  clear();
  if (Scene* scene = object().scene()) scene->engine().service<ParticleSystem>().remove(*this);
}

}  // namespace engine

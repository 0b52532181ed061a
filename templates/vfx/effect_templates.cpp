/*
 * Describes three particle effects as settings functions and registers a template builder for each
 * under the particle path. The settings are made when a builder runs, not at registration, so each
 * run starts from fresh values. Registration walks the table, so a new row there is enough to add
 * an effect.
 */
#include "templates/vfx/effect_templates.h"

#include <array>
#include <string>

#include "core/const.h"
#include "engine/assets.h"
#include "engine/particles/particle_emitter.h"

namespace {

using engine::Colour;
using engine::ParticleSettings;

// Holds full strength for most of the life, then fades out.
std::vector<engine::ColourKey> fadeOut(float from, float startAlpha = 1.f) {
  // Key times are fractions of the particle's life: with from at 0.6, alpha holds until 60 percent
  // of it and reaches 0 at the end. Keep from between 0 and 1 so that the keys stay in order.
  return {{0.f, Colour(1.f, 1.f, 1.f, startAlpha)}, {from, Colour(1.f, 1.f, 1.f, startAlpha)}, {1.f, Colour(1.f, 1.f, 1.f, 0.f)}};
}

ParticleSettings itemPickup() {
  ParticleSettings s;
  s.duration = 0.3f;
  // The two bursts make 14 + 6 = 20 particles, within the cap of 24.
  s.bursts = {{0.f, 14}, {0.1f, 6}};
  s.maxParticles = 24;
  s.lifetime = {0.35f, 0.7f};
  s.birthSpeed = {1.2f, 2.4f};
  s.birthSize = {0.09f, 0.16f};
  s.birthAngle = {0.f, 360.f};
  s.angularVelocity = {-240.f, 240.f};
  s.birthColours = {Colour(1.f), Colour(1.f, 0.95f, 0.75f, 1.f), Colour(1.f, 1.f, 1.f, 1.f)};
  s.spreadAngle = 75.f;
  s.spawnRadius = 0.06f;
  s.gravity = {0.f, -2.5f, 0.f};
  s.drag = 2.5f;
  s.sizeOverLife = {{0.f, 0.4f}, {0.2f, 1.f}, {1.f, 0.2f}};
  s.colourOverLife = fadeOut(0.6f);
  s.sprite = "star";
  return s;
}

ParticleSettings itemDropBox() {
  ParticleSettings s;
  s.duration = 0.2f;
  s.bursts = {{0.f, 18}};
  s.maxParticles = 18;
  s.lifetime = {0.55f, 0.9f};
  s.birthSpeed = {0.8f, 1.5f};
  s.birthSize = {0.18f, 0.3f};
  s.birthAngle = {0.f, 360.f};
  s.birthColours = {Colour(1.f, 0.98f, 0.94f, 1.f), Colour(0.96f, 0.91f, 0.8f, 1.f), Colour(0.9f, 0.82f, 0.66f, 1.f)};
  s.spreadAngle = 65.f;
  s.spawnRadius = 0.06f;
  s.gravity = {0.f, 0.3f, 0.f};  // dust drifts up a little as it spreads
  s.drag = 3.5f;                 // and soon hangs: it rises over the box's rim, not far past it
  // Each puff ends larger than it was born: the largest, 0.3, grows to 0.66.
  s.sizeOverLife = {{0.f, 0.6f}, {1.f, 2.2f}};
  s.colourOverLife = fadeOut(0.35f, 0.9f);
  return s;
}

ParticleSettings conffeti() {
  ParticleSettings s;
  s.duration = 0.6f;
  s.bursts = {{0.f, 50}};
  s.rate = 60.f;
  // The burst of 50 plus 60 a second for 0.6 s makes 86. None dies before 2.5 s, so all of them
  // are alive together and the cap has to hold them.
  s.maxParticles = 96;
  s.lifetime = {2.5f, 3.5f};
  s.birthSpeed = {3.5f, 6.f};
  s.birthSize = {0.06f, 0.11f};
  s.birthAngle = {0.f, 360.f};
  s.angularVelocity = {-400.f, 400.f};
  s.birthColours = {Colour(0.95f, 0.26f, 0.27f, 1.f), Colour(1.f, 0.8f, 0.15f, 1.f), Colour(0.25f, 0.78f, 0.36f, 1.f),
                    Colour(0.2f, 0.55f, 0.98f, 1.f),  Colour(0.98f, 0.45f, 0.75f, 1.f), Colour(1.f, 0.55f, 0.1f, 1.f),
                    Colour(0.62f, 0.38f, 0.95f, 1.f)};
  s.spreadAngle = 28.f;
  s.spawnRadius = 0.1f;
  s.gravity = {0.f, -7.f, 0.f};
  s.drag = 2.4f;  // paper: slows to a flutter of under 3 m/s
  s.colourOverLife = fadeOut(0.85f);
  s.sprite = "rounded_panel";
  return s;
}

constexpr std::array<EffectTemplate, 3> kEffects{{
    {"Item_Pickup", itemPickup},
    {"Item_Drop_Box", itemDropBox},
    {"Conffeti", conffeti},
}};

}  // namespace

// The span views a constant with static storage, so it stays valid after the call.
std::span<const EffectTemplate> effectTemplates() { return kEffects; }

void registerEffectTemplates(engine::Assets& assets) {
  // The builder captures its entry by copy; the name in it views a string literal, so it stays
  // valid after the loop.
  for (const EffectTemplate& effect : kEffects)
    assets.registerTemplate(Const::PARTICLE_PATH + std::string(effect.name), [effect](engine::SceneObject& root) {
      root.setName(std::string(effect.name));
      root.add<engine::ParticleEmitter>().settings = effect.settings();
    });
}

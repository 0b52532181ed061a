#pragma once
// The game's effect templates, under Const::PARTICLE_PATH: each is one scene object named
// after the effect, carrying a particle emitter that plays when the instance is made.
//   "Item_Pickup"    a short burst of gold sparkles where a product leaves its shelf
//   "Item_Drop_Box"  a soft cardboard-dust puff where a product lands in the box
//   "Conffeti"       colourful confetti shot up that flutters down for a few seconds
#include <span>
#include <string_view>

#include "engine/particles/particle_settings.h"

namespace engine {
class Assets;
}

struct EffectTemplate {
  std::string_view name;  // the asset is Const::PARTICLE_PATH followed by this
  engine::ParticleSettings (*settings)();
};

std::span<const EffectTemplate> effectTemplates();

// Makes every effect loadable from `assets`; the game's boot calls it once.
void registerEffectTemplates(engine::Assets& assets);

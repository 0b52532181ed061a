/*
 * Matches operation names to member functions that play sounds, the last of them also finishing
 * the order and throwing confetti. Bounce works apart from these, on the child objects alone. A
 * manager that is absent is skipped, so the remaining effects still run.
 */
#include "gameplay/box.h"

#include <array>
#include <utility>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "gameplay/game_manager.h"
#include "gameplay/level_controller.h"

namespace {

void PlaySFX(SFX sfx) {
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

// World places of the two confetti bursts over the packed box.
constexpr std::array kConfetti = {engine::Vec3(3.2f, 1.2f, -3.7f), engine::Vec3(3.2f, 1.2f, -2.55f)};

}  // namespace

void Box::Bounce() {
  engine::Tweens& tweens = engine::tweens();
  std::size_t n = 0;
  for (const auto& child : object().children()) {
    if (n >= bounces_.size()) break;
    if (!child->name().starts_with("Hinge")) continue;
    // The slot number counts hinges, not children, so each flap keeps its own slot while the child
    // order holds; a flap still bouncing is left alone but uses up its number.
    if (!tweens.running(bounces_[n])) bounces_[n] = tweens.punchScale(*child, engine::Vec3(kBounce), kBounceSeconds, 6, 0.5f);
    ++n;
  }
}

void Box::PlayClose() { PlaySFX(SFX::CLOSE); }

void Box::PlayTape() { PlaySFX(SFX::TAPE); }

void Box::PlayFinish() {
  engine::Ref<GameManager> game = GameManager::Instance();
  // FinishGame returns at once when play is already over, so a repeated event replays only the
  // sounds and confetti.
  if (game) game->FinishGame(true);
  PlaySFX(SFX::FINISH);
  PlaySFX(SFX::FINISH_CHEER);
  engine::Ref<ParticleManager> effects = ParticleManager::Instance();
  engine::SceneObject* level = game && game->levelController ? &game->levelController->object() : nullptr;
  if (effects)
    for (engine::Vec3 at : kConfetti) effects->StartParticle("Conffeti", at, 0.f, level);  // stays with the level
}

bool Box::receive(std::string_view operation) {
  static constexpr std::array<std::pair<std::string_view, void (Box::*)()>, 3> kEvents = {{
      {"PlayClose", &Box::PlayClose},
      {"PlayTape", &Box::PlayTape},
      {"PlayFinish", &Box::PlayFinish},
  }};
  for (const auto& [name, event] : kEvents)
    if (name == operation) {
      (this->*event)();
      return true;
    }
  return false;
}

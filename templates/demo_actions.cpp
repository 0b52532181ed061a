/*
 * Turns the demo's events into calls on the audio, particle, ads and game managers. The managers
 * are looked up at each use instead of being kept, so a call made after one is gone simply skips
 * its part. The two components poll their managers every frame and update their widgets from what
 * they find.
 */
#include "templates/demo_actions.h"

#include <string>

#include "core/audio_manager.h"
#include "core/particle_manager.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"

namespace {

constexpr int kPressPulseMs = 25;
constexpr float kEffectSeconds = 2.f;  // longer than either burst lives
constexpr float kFadedAlpha = 0.45f;

void play(SFX sfx) {
  if (auto audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

void effectAt(const char* name, const engine::SceneObject& where) {
  if (auto particles = ParticleManager::Instance())
    particles->StartParticle(name, where.transform().position(), kEffectSeconds);
}

// Handed to ShowRewardedVideo by demoWatchVideo as its first callback, so the coins are not paid
// when the video is merely asked for.
void payVideoReward() {
  if (auto ads = AdsManager::Instance()) ads->SendAnalytics("rv_rewarded", "rv_reward", "get_coins");
  if (auto game = GameManager::Instance()) game->AddMoney(kDemoVideoReward);
  play(SFX::COIN);
}

}  // namespace

void demoProductPicked(const engine::SceneObject& product) {
  play(SFX::GRABITEM);
  effectAt("Item_Pickup", product);
}

void demoProductLanded(const engine::SceneObject& product) {
  play(SFX::ITEMDROP);
  effectAt("Item_Drop_Box", product);
}

void demoButtonPressed() {
  play(SFX::ACCEPT);
  engine::Engine::current().service<engine::Vibration>().pulse(kPressPulseMs);
}

void demoSwitchSound(bool on) {
  // MuteSound takes the opposite sense. It comes before the press feedback, so the accept sound is
  // asked for under the new setting.
  if (auto audio = AudioManager::Instance()) audio->MuteSound(!on);
  demoButtonPressed();
}

void demoWatchVideo() {
  auto ads = AdsManager::Instance();
  if (!ads) return;
  // Sent before the readiness check, so attempts made while no video is ready are counted too.
  ads->SendAnalytics("rv_attempt", "rv_place", "get_coins");
  if (!ads->IsRewardedVideoReady()) return;
  ads->ShowRewardedVideo(payVideoReward, [] {});
}

void DemoCoins::onFrame() {
  auto game = GameManager::Instance();
  engine::ui::Text* label = text.get();
  // shown_ starts empty and so differs from any amount: even a balance of 0 is written the first
  // time.
  if (!game || !label || shown_ == game->Money()) return;
  shown_ = game->Money();
  label->text = "<sprite=22> " + std::to_string(*shown_);
}

void DemoVideoButton::onFrame() {
  auto ads = AdsManager::Instance();
  const bool ready = ads && ads->IsRewardedVideoReady();
  if (engine::ui::Button* b = button.get()) b->interactable = ready;
  if (engine::ui::Image* i = image.get()) i->setAlpha(ready ? 1.f : kFadedAlpha);
}

/*
 * Runs a screen change or a level reload behind a fading background. Each start raises latest_ in
 * Begin and its routine keeps that number as `mine`; Cover and Uncover act only while the two
 * match, but the level load and the UIState calls run regardless. The waits are separate from the
 * fades, so the steps keep their timing even with no background set.
 */
#include "ui/ui_transition.h"

#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "gameplay/game_manager.h"
#include "ui/ui_manager.h"

void UITransition::StartTransition(bool retry, float delay) {
  Begin();
  // The routine takes these arguments in the opposite order; bool and float convert silently, so a
  // swap would still compile.
  startRoutine(_StartTransition(delay, retry));
}

void UITransition::StartTransition(UISTATE state) {
  Begin();
  startRoutine(_StartTransition(state));
}

void UITransition::Begin() {
  // An older fade-out left running would pull the background back towards transparent during the
  // new fade-in.
  if (background) engine::tweens().stopAll(*background);
  ++latest_;
}

engine::Routine UITransition::_StartTransition(float delay, bool retry) {
  const uint64_t mine = latest_;
  co_await engine::waitRealSeconds(delay);
  Cover(mine);
  co_await engine::waitRealSeconds(kCoverSeconds);
  if (engine::Ref<GameManager> game = GameManager::Instance()) {
    engine::Routine load = game->LoadLevel(!retry);
    co_await load;
  }
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, 0);
  co_await engine::waitRealSeconds(kSettleSeconds);
  Uncover(mine, kReloadUncover);
}

engine::Routine UITransition::_StartTransition(UISTATE state) {
  const uint64_t mine = latest_;
  Cover(mine);
  co_await engine::waitRealSeconds(kCoverSeconds);
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(state, 0);
  Uncover(mine, kStateUncover);
}

void UITransition::Cover(uint64_t transition) {
  if (background && Owns(transition)) engine::tweens().fade(*background, 1.f, kCoverSeconds, {.unscaled = true});
}

void UITransition::Uncover(uint64_t transition, double seconds) {
  if (!Owns(transition)) return;
  // With nothing to fade there is no whenDone to wait for, so the screen is hidden at once.
  if (!background) {
    object().setActive(false);
    return;
  }
  engine::Ref<UITransition> self(this);
  engine::tweens().fade(*background, 0.f, seconds, {.unscaled = true, .whenDone = [self, transition] {
                                                      if (self && self->Owns(transition)) self->object().setActive(false);
                                                    }});
}

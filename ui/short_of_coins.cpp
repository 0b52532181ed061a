/*
 * Answers a refused press on Buy with a shake of the button and a fading hint. Two timers,
 * shaking_ and showing_, drive it: at their limits they are idle, Answer sets both to 0, and
 * onFrame advances them until they run out. onBegin must come first, as it records the resting
 * position and the alphas that the animation works from.
 */
#include "ui/short_of_coins.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect.h"
#include "engine/ui/ui_input.h"
#include "gameplay/game_manager.h"
#include "ui/screen_helpers.h"
#include "ui/ui_shop.h"

void ShortOfCoins::onBegin() {
  if (buy)
    if (const auto* rect = buy->object().get<engine::ui::Rect>()) rest_ = rect->anchoredPosition();
  if (hint)
    for (engine::ui::Visual* visual : hint->findAllInChildren<engine::ui::Visual>(true)) {
      // The two lists are filled together: entry i of hintAlpha_ belongs to entry i of hintLooks_.
      hintLooks_.emplace_back(*visual);
      hintAlpha_.push_back(visual->alpha());
    }
  screens::SetActive(hint, false);
}

bool ShortOfCoins::ShortOfMoney() const {
  const engine::Ref<GameManager> game = GameManager::Instance();
  return game && shop && !shop->Rolling() && game->TotalSkin() < shop->skinTotal && game->Money() < shop->Price();
}

void ShortOfCoins::Answer() {
  shaking_ = 0.f;
  showing_ = 0.f;
  screens::SetActive(hint, true);
  screens::PressFeedback(SFX::DECLINE);
}

void ShortOfCoins::onFrame() {
  if (!buy) return;
  const float dt = float(engine::clocks().realFrameDelta);
  const auto& input = engine::Engine::current().service<engine::Input>();
  // A release on the greyed button, nothing over it: the press a player made and got nothing for.
  if (input.pointerWentUp() && !buy->interactable && ShortOfMoney())
    if (const auto rect = engine::uiScreenRect(buy->object())) {
      // The press target must be the button itself, so a release over something covering it gets
      // no answer.
      const engine::Vec2 at = input.pointerPosition(), lo = rect->position, hi = lo + rect->size;
      if (at.x >= lo.x && at.y >= lo.y && at.x <= hi.x && at.y <= hi.y && engine::uiPressTargetAt(at) == buy->object()) Answer();
    }
  if (auto* rect = buy->object().get<engine::ui::Rect>(); rect && shaking_ < kShakeSeconds) {
    shaking_ += dt;
    const float left = std::max(0.f, 1.f - shaking_ / kShakeSeconds);
    // The swing shrinks linearly: halfway, at 0.175 s, it reaches at most 9 of the 18 units.
    const float swing = std::sin(shaking_ * kShakesPerSecond * 6.2831853f) * kShakeWidth * left;
    // Offsets start from rest_, not the current position, so a restarted shake cannot drift, and
    // the frame that ends it puts the button exactly back.
    rect->setAnchoredPosition(rest_ + engine::Vec2(shaking_ < kShakeSeconds ? swing : 0.f, 0.f));
  }
  if (hint && showing_ < kHintSeconds) {
    showing_ += dt;
    // The last quarter is 0.4 s: at 1.0 s the ratio 1.5 is clamped to 1, at 1.4 s it is 0.5, at
    // 1.6 s it is 0.
    const float fade = std::clamp((kHintSeconds - showing_) / (kHintSeconds * 0.25f), 0.f, 1.f);
    for (size_t i = 0; i < hintLooks_.size(); ++i)
      if (hintLooks_[i]) hintLooks_[i]->setAlpha(fade * hintAlpha_[i]);
    if (showing_ >= kHintSeconds) screens::SetActive(hint, false);
  }
}

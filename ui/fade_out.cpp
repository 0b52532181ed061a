/*
 * Fades the visuals below an object by scaling recorded alphas with one shared factor. The event
 * records each visual's alpha and starts a tween from 1 to 0, which calls Show with every new
 * share.
 */
#include "ui/fade_out.h"

#include "engine/scene_object.h"
#include "engine/tween/tweens.h"

bool FadeOut::receive(std::string_view operation) {
  if (operation != kEvent) return false;
  // This must precede the clear and the new recording: otherwise a fade restarted at half way
  // would record 0.4 for a visual that began at 0.8.
  Show(1.f);  // a fade already under way starts again from the alphas it began with
  faded_.clear();
  for (engine::ui::Visual* visual : object().findAllInChildren<engine::ui::Visual>()) {
    const auto* image = dynamic_cast<const engine::ui::Image*>(visual);
    const float top = image && image->topColour ? image->topColour->w : 1.f;
    faded_.push_back({engine::Ref<engine::ui::Visual>(visual), visual->alpha(), top});
  }
  engine::Ref<FadeOut> self(this);
  // The old tween has to stop before the new one starts, or both would drive the share.
  engine::tweens().stopAll(*this);
  engine::tweens().value(
      *this, [self] { return self ? self->share_ : 0.f; }, [self](float share) { if (self) self->Show(share); }, 0.f,
      seconds, {.ease = engine::Ease::InQuad});
  return true;
}

void FadeOut::Show(float share) {
  share_ = share;
  for (const Faded& f : faded_) {
    engine::ui::Visual* visual = f.visual.get();
    if (!visual) continue;
    visual->setAlpha(f.alpha * share);
    if (auto* image = dynamic_cast<engine::ui::Image*>(visual); image && image->topColour)
      image->topColour->w = f.topAlpha * share;
  }
}

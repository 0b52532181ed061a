#include "templates/ui_kit/amount_pop.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace kit {

void AmountPop::onFrame() {
  if (!amount) return;
  if (!seen_ || amount->text != shown_) {
    if (seen_) since_ = 0.0;
    shown_ = amount->text;  // reuses its storage: amounts keep about one length
    seen_ = true;
  }
  if (since_ > seconds) return;
  since_ += engine::clocks().realFrameDelta;
  // Up fast, down slower: a sine's first half, its peak early.
  const double t = std::min(since_ / seconds, 1.0);
  const float s = 1.f + swell * float(std::sin(3.14159265 * std::pow(t, 0.6)));
  transform().setLocalScale(engine::Vec3(t >= 1.0 ? 1.f : s, t >= 1.0 ? 1.f : s, 1.f));
}

}  // namespace kit

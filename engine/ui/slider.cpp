/*
 * Holds a value within a range and shows it as the width of a fill rectangle. Setters and drags
 * end in change(), which clamps the value, ignores one that is unchanged, updates the fill and
 * then runs the handlers if asked.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/ui/rect.h"

namespace engine::ui {

float Slider::clamped(float v) const {
  // std::clamp would pass NaN through, as its comparisons with NaN are false.
  if (std::isnan(v)) return min_;
  return std::clamp(v, min_, max_);
}

void Slider::setRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) return;
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  change(value_, true);
}

void Slider::setValue(float v) { change(v, true); }
void Slider::setValueQuietly(float v) { change(v, false); }

void Slider::change(float v, bool notify) {
  v = clamped(v);
  if (v == value_) return;
  value_ = v;
  showFill();
  if (notify) onChange.invoke(*this, v);
}

float Slider::fraction() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.f; }

void Slider::setFraction(float t) { setValue(min_ + (max_ - min_) * t); }

void Slider::dragTo(Vec2 screenPx) {
  auto* r = object().get<Rect>();
  if (!r) return;
  const ScreenRect area = r->screenRect();
  if (area.size.x <= 0.f) return;
  // A rectangle from x 100, 200 wide, with the pointer at 150 gives 0.25.
  setFraction(std::clamp((screenPx.x - area.position.x) / area.size.x, 0.f, 1.f));
}

void Slider::showFill() const {
  Rect* fill = fillRect.get();
  if (!fill) return;
  fill->setAnchors(Vec2(0.f, fill->anchorLow().y), Vec2(fraction(), fill->anchorHigh().y));
}

void Slider::onActivate() { showFill(); }

}  // namespace engine::ui

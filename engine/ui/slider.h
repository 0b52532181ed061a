#pragma once
// A horizontal slider (also a progress bar): a value kept within [minValue, maxValue].
// An interactable slider follows a pointer pressed on it; its fill rectangle, when set,
// stretches from the left up to the value.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/listeners.h"

namespace engine::ui {

class Rect;

class Slider final : public Cloneable<Slider> {
 public:
  bool interactable = true;
  Ref<Rect> fillRect;
  Listeners<float> onChange;  // only on a real change

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setRange(float min, float max);  // swapped when given the wrong way round

  float value() const { return value_; }
  void setValue(float v);
  void setValueQuietly(float v);
  float fraction() const;
  void setFraction(float t);
  // Where a pointer at `screenPx` puts the value, from the slider's own rectangle.
  void dragTo(Vec2 screenPx);

  void onActivate() override;
  void visitRefs(RefVisitor& visit) override { visit(fillRect); }

 private:
  void change(float v, bool notify);
  float clamped(float v) const;
  void showFill() const;

  float min_ = 0.f;
  float max_ = 1.f;
  float value_ = 0.f;
};

}  // namespace engine::ui

#pragma once
// Shrinks a button a little while the pointer holds it down and lets it spring back on
// release, read from the UI's pointer each frame (so copies made from a template work as
// they are). Scales the object it sits on, about the object's origin: put it on a button
// whose origin is its centre.
#include "engine/component.h"

namespace kit {

class PressScale final : public engine::Cloneable<PressScale> {
 public:
  float pressedScale = 0.95f;
  double seconds = 0.06;  // from one scale to the other

  // 0 at rest, 1 fully pressed.
  float depth() const { return depth_; }

  void onFrame() override;

 private:
  bool held() const;

  float depth_ = 0.f;
};

}  // namespace kit

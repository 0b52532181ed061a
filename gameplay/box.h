#pragma once
// The box: its operations are the events of its closing animation; the last finishes the order.
#include <array>
#include <string_view>

#include "engine/component.h"
#include "engine/tween/tweens.h"

class Box final : public engine::Cloneable<Box> {
 public:
  void PlayClose();
  void PlayTape();
  void PlayFinish();

  // A product has landed inside: the open flaps give a short bounce (once at a time, so that
  // they always come back to their own size).
  void Bounce();
  static constexpr int kFlaps = 4;
  static constexpr float kBounce = 0.12f;        // of the flaps' size
  static constexpr double kBounceSeconds = 0.3;

  bool receive(std::string_view operation) override;

 private:
  std::array<engine::TweenId, kFlaps> bounces_{};
};

#pragma once
// The box: its operations are the events of its closing animation; the last finishes the order.
#include <string_view>

#include "engine/component.h"

class Box final : public engine::Cloneable<Box> {
 public:
  void PlayClose();
  void PlayTape();
  void PlayFinish();

  bool receive(std::string_view operation) override;
};

#pragma once
// The day result screen: the day summed up, Continue or Retry.
#include "engine/component.h"

class UIResult final : public engine::Cloneable<UIResult> {
 public:
  void EnableUI();
};

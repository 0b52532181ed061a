#pragma once
// The order board: a card per order of the day, Next starts the current one.
#include "engine/component.h"

class UIOrder final : public engine::Cloneable<UIOrder> {
 public:
  void EnableUI();
};

#pragma once
// The full-screen fade that covers screen changes and level reloads.
#include "engine/component.h"
#include "ui/ui_state.h"

class UITransition final : public engine::Cloneable<UITransition> {
 public:
  void StartTransition(bool retry, float delay);
  void StartTransition(UISTATE state);
};

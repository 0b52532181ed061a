#pragma once
// The quit dialog: Cancel goes back to the menu, Confirm ends the game.
#include "engine/component.h"

class UILeave final : public engine::Cloneable<UILeave> {
 public:
  void Cancel();
};

#pragma once
// The main menu: money, the day, the order icons, Play, Settings and Shop.
#include "engine/component.h"

class UIMenu final : public engine::Cloneable<UIMenu> {
 public:
  void EnableUI();
};

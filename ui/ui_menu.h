#pragma once
// The main menu: money, the day, the order icons, Play, Settings and Shop.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class UIMenu final : public engine::Cloneable<UIMenu> {
 public:
  engine::Ref<engine::ui::Button> play;
  void EnableUI();
};

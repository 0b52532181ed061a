#pragma once
// The order board: a card per order of the day, Next starts the current one.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class UIOrder final : public engine::Cloneable<UIOrder> {
 public:
  engine::Ref<engine::ui::Button> next;
  void EnableUI();
};

#pragma once
// The day result screen: the day summed up, Continue or Retry.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class UIResult final : public engine::Cloneable<UIResult> {
 public:
  std::vector<engine::Ref<engine::ui::Button>> cont;
  std::vector<engine::Ref<engine::ui::Button>> retry;
  void EnableUI();
};

#pragma once
// The win screen: grades the order, pays with the coin flight, offers the video.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class UIWin final : public engine::Cloneable<UIWin> {
 public:
  engine::Ref<engine::ui::Button> cont;
  void EnableUI();
};

#pragma once
// The win screen: grades the order, pays with the coin flight, offers the video.
#include "engine/component.h"

class UIWin final : public engine::Cloneable<UIWin> {
 public:
  void EnableUI();
};

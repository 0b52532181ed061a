#pragma once
// The settings dialog: sound, vibration and music switches and Accept.
#include "engine/component.h"

class UISettings final : public engine::Cloneable<UISettings> {
 public:
  void Init();
  void Accept();
};

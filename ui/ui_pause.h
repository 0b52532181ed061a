#pragma once
// The pause dialog: three switches, Resume with a countdown, Home.
#include "engine/component.h"

class UIPause final : public engine::Cloneable<UIPause> {
 public:
  void Init();
  void EnableUI();
};

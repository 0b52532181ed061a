#pragma once
// The skin shop: the roulette purchase, owned skins, pages, free coins.
#include "engine/component.h"
#include "engine/routine.h"

class UIShop final : public engine::Cloneable<UIShop> {
 public:
  engine::Routine Init();
  void EnableUI();
};

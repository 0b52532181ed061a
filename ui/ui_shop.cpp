#include "ui/ui_shop.h"

// Placeholder until the screen lands.
engine::Routine UIShop::Init() {
  co_return;
}

void UIShop::EnableUI() {}

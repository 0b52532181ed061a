#include "ui/ui_order.h"

// Placeholder until the screen lands.
void UIOrder::EnableUI() {}

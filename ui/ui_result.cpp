#include "ui/ui_result.h"

// Placeholder until the screen lands.
void UIResult::EnableUI() {}

#include "ui/ui_menu.h"

// Placeholder until the screen lands.
void UIMenu::EnableUI() {}

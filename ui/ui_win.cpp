#include "ui/ui_win.h"

// Placeholder until the screen lands.
void UIWin::EnableUI() {}

#include "ui/ui_leave.h"

// Placeholder until the screen lands.
void UILeave::Cancel() {}

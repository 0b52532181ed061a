#include "ui/ui_pause.h"

// Placeholder until the screen lands.
void UIPause::Init() {}

void UIPause::EnableUI() {}

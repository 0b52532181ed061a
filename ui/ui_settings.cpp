#include "ui/ui_settings.h"

// Placeholder until the screen lands.
void UISettings::Init() {}

void UISettings::Accept() {}

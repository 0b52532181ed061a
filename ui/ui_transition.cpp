#include "ui/ui_transition.h"

// Placeholder until the screen lands.
void UITransition::StartTransition(bool /*retry*/, float /*delay*/) {}

void UITransition::StartTransition(UISTATE /*state*/) {}

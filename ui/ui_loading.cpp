#include "ui/ui_loading.h"

// Placeholder until the screen lands.
void UILoading::AddLoadingBar(float /*value*/) {}

engine::Routine UILoading::_FadeAnimation() {
  co_return;
}

void UILoading::ShowError(const std::string& /*message*/) {}

#pragma once
// The loading screen: the bar the boot fills and the cycling "Loading" text; closes with "Close".
#include <string>

#include "engine/component.h"
#include "engine/routine.h"

class UILoading final : public engine::Cloneable<UILoading> {
 public:
  void AddLoadingBar(float value);
  engine::Routine _FadeAnimation();
  // The boot cannot go on: the loading screen stays up and says why.
  void ShowError(const std::string& message);
};

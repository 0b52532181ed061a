/*
 * Moves a button's scale toward its pressed or resting size by a bounded step each frame, asking
 * the UI's pointer whether this button is the one held.
 */
#include "templates/ui_kit/press_scale.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace kit {

bool PressScale::held() const {
  auto* button = object().get<engine::ui::Button>();
  auto* ui = engine::Engine::current().find<engine::ui::UiSystem>();
  if (!button || !ui || !button->interactable) return false;
  const auto& pointer = ui->pointer();
  return pointer.held && pointer.pressed.get() == button;
}

void PressScale::onFrame() {
  // Real time: a paused game's dialogs still answer a press.
  const float step = seconds > 0.0 ? float(engine::clocks().realFrameDelta / seconds) : 1.f;
  const float target = held() ? 1.f : 0.f;
  // Clamping at the target prevents overshoot. With 0.06 s and frames of 1/60 s the step is about
  // 0.28, so a full press takes four frames.
  const float next = depth_ < target ? std::min(depth_ + step, target) : std::max(depth_ - step, target);
  if (next == depth_) return;
  depth_ = next;
  transform().setLocalScale(engine::Vec3(1.f + (pressedScale - 1.f) * depth_));
}

}  // namespace kit

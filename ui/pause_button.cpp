/*
 * Connects the button's click to Pause; the listener checks its reference first, as it may outlive
 * this component.
 */
#include "ui/pause_button.h"

#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

void PauseButton::onBegin() {
  engine::Ref<PauseButton> self(this);
  if (button) button->onClick.add([self] { if (self) self->Pause(); });
}

void PauseButton::Pause() {
  screens::PressFeedback();
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->OpenPause();
}

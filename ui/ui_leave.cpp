/*
 * Runs the quit dialog: its two buttons lead either back to the menu through UIManager or out of
 * the application. The closing animation and the switch to the menu run side by side, tied
 * together only by kCloseSeconds.
 */
#include "ui/ui_leave.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/prefs/preference_service.h"
#include "engine/scene_object.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kCloseSeconds = 0.33f;  // the closing animation's time before the menu comes back

}  // namespace

void UILeave::onCreate() {
  anim = object().findInChildren<engine::AnimationPlayer>(true);
  engine::Ref<UILeave> self(this);
  if (cancel) cancel->onClick.add([self] { if (self) self->Cancel(); });
  if (confirm) confirm->onClick.add([self] { if (self) self->Confirm(); });
}

void UILeave::onActivate() {
  // Undoes an AnimationDone from an earlier showing, which would otherwise leave the player
  // disabled.
  if (anim) anim->setEnabled(true);
}

void UILeave::AnimationDone() {
  if (anim) anim->setEnabled(false);
}

void UILeave::Cancel() {
  screens::PressFeedback(SFX::DECLINE);
  if (anim) {
    // The player may have been disabled by AnimationDone, so it is enabled before Close is played.
    anim->setEnabled(true);
    anim->play("Close");
  }
  // The dialog does not hide itself: the menu state does, once the delay has passed.
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kCloseSeconds);
}

void UILeave::Confirm() {
  // Written out before the end, whatever the platform does at exit.
  engine::preferences().flush();
  engine::Engine::current().service<engine::Application>().quit();
}

void UILeave::visitRefs(engine::RefVisitor& visit) {
  visit(cancel);
  visit(confirm);
  visit(anim);
}

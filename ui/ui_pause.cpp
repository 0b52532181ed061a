/*
 * Runs the pause dialog: a countdown back into play, the way home, and switches that mirror those
 * of the settings dialog. ReadSettings copies the settings' values in without raising events, and
 * Mirror sends the player's changes back out. UIManager stops game time when it opens the dialog;
 * _UnPause and Home both set it running again, so only one of them may be left to finish.
 */
#include "ui/ui_pause.h"

#include "core/audio_manager.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"
#include "ui/ui_settings.h"

namespace {


constexpr const char* kDigits[] = {"3", "2", "1"};
// The whole countdown takes 0.5 + 3 * 1.0 = 3.5 real seconds.
constexpr double kFirstDigitSeconds = 0.5;
constexpr double kDigitSeconds = 1.0;

// The settings dialog's switch that pause switch `k` stands for, or nullptr.
engine::ui::Toggle* SettingsSwitch(size_t k) {
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!ui || !ui->uiSettings || k >= UIPause::kSwitches.size()) return nullptr;
  // Matched by which switch it is, not by position, so the two dialogs may list their switches in
  // different orders.
  return ui->uiSettings->Switch(SwitchIndex(UISettings::kSwitches, UIPause::kSwitches[k]));
}

}  // namespace

void UIPause::Init() {
  if (!anim) anim = object().findInChildren<engine::AnimationPlayer>(true);
  // Listeners are added once even if Init runs again; a second set would make each press act
  // twice.
  if (!wired_) {
    wired_ = true;
    engine::Ref<UIPause> self(this);
    if (resume) resume->onClick.add([self] { if (self) self->Resume(); });
    if (home) home->onClick.add([self] { if (self) self->Home(); });
    for (size_t k = 0; k < kSwitches.size() && k < toggleData.size(); ++k)
      if (engine::ui::Toggle* toggle = toggleData[k].toggle.get())
        toggle->onChange.add([self, handler = screens::SwitchHandler<UIPause>(kSwitches[k])](bool on) {
          if (self) (self.get()->*handler)(on);
        });
  }
  ReadSettings();
}

// The settings may have changed since the dialog was last up.
void UIPause::onActivate() { ReadSettings(); }

// The quiet setter keeps the change handlers from running, so copying a value in does not send it
// back through Mirror.
void UIPause::ReadSettings() {
  for (size_t k = 0; k < toggleData.size(); ++k)
    if (engine::ui::Toggle* mine = toggleData[k].toggle.get())
      if (const engine::ui::Toggle* setting = SettingsSwitch(k)) mine->setOnQuietly(setting->on());
}

// Puts the dialog back to waiting for the player. The scale is reset because a punch stopped
// midway would leave the digit at an odd size.
void UIPause::EnableUI() {
  if (engine::ui::Text* digit = countdown.get()) {
    digit->text.clear();
    engine::tweens().stopAll(digit->object());
    digit->transform().setLocalScale(engine::Vec3(1.f));
  }
  stopRoutine(UnPause);
}

void UIPause::Resume() {
  screens::Pulse();
  screens::PlaySFX(SFX::ACCEPT);
  if (anim) anim->play("Close");
  // A second press starts again from "3" instead of letting two countdowns run side by side.
  stopRoutine(UnPause);
  UnPause = startRoutine(_UnPause());
}

// A member routine: it belongs to this component and stops with it.
engine::Routine UIPause::_UnPause() {
  if (countdown) engine::tweens().stopAll(countdown->object());
  // Real seconds, since game time stands still during the countdown.
  co_await engine::waitRealSeconds(kFirstDigitSeconds);
  for (const char* digit : kDigits) {
    Punch(digit);
    co_await engine::waitRealSeconds(kDigitSeconds);
  }
  engine::clocks().timeScale = 1;
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->currState = UISTATE::INGAME;
  // Comes last, because the routine belongs to the object being switched off.
  object().setActive(false);
}

void UIPause::Punch(const char* digit) {
  screens::PlaySFX(SFX::ACCEPT);
  engine::ui::Text* text = countdown.get();
  if (!text) return;
  engine::SceneObject& shown = text->object();
  engine::tweens().stopAll(shown);
  engine::Ref<engine::SceneObject> settle(shown);
  // Runs unscaled for the same reason as the countdown, and ends by setting the scale back to
  // exactly 1.
  engine::tweens().punchScale(shown, engine::Vec3(0.4f), 0.2, 10, 1.f,
                              {.unscaled = true, .whenDone = [settle] {
                                 if (settle) settle->transform().setLocalScale(engine::Vec3(1.f));
                               }});
  text->text = digit;
}

void UIPause::Home() {
  screens::PressFeedback(SFX::DECLINE);
  if (anim) anim->play("Close");
  // A countdown begun just before must not put the order back in play behind the menu.
  stopRoutine(UnPause);
  engine::clocks().timeScale = 1;
  // The dialog is not hidden here; the menu's state table does that.
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartTransition(0, false);
}

void UIPause::Mirror(size_t k, bool active) {
  // Changes made while the dialog is not showing are not passed on. setOn, unlike the quiet
  // setter, lets the settings switch's own listeners act on the new value.
  if (!object().activeInScene()) return;
  if (engine::ui::Toggle* setting = SettingsSwitch(k)) setting->setOn(active);
}

void UIPause::Sound(bool active) { Mirror(kSound, active); }

void UIPause::Music(bool active) { Mirror(kMusic, active); }

void UIPause::Vibrate(bool active) {
  Mirror(kVibration, active);
  if (object().activeInScene()) screens::PlaySFX(SFX::ACCEPT);
}

void UIPause::visitRefs(engine::RefVisitor& visit) {
  visit(resume);
  visit(home);
  for (ToggleData& t : toggleData) {
    visit(t.handle);
    visit(t.backgroundOn);
    visit(t.toggle);
  }
  visit(countdown);
  visit(anim);
}

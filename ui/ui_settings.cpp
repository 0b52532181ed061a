/*
 * Connects the settings dialog's switches to the sound, music and vibration they control. Init
 * adds the handlers once, then sets each switch from its saved value; a switch that changes calls
 * Sound, Music or Vibrate, which applies the value at once. These handlers can run during Init
 * too, so they ask Showing before they click or pulse. Accept plays the closing animation and
 * requests the menu.
 */
#include "ui/ui_settings.h"

#include "core/audio_manager.h"
#include "core/settings_store.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene_object.h"
#include "gameplay/game_manager.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

namespace {

constexpr float kCloseSeconds = 0.5f;  // the closing animation's time before the menu comes back

}  // namespace

engine::ui::Toggle* UISettings::Switch(size_t i) const {
  return i < toggleData.size() ? toggleData[i].toggle.get() : nullptr;
}

bool UISettings::Showing() const { return object().activeInScene(); }

void UISettings::Init() {
  if (!anim) anim = object().findInChildren<engine::AnimationPlayer>(true);
  engine::Ref<UISettings> self(this);
  if (!wired_) {
    // Keeps a second Init from adding the handlers again, which would run each of them twice per
    // change.
    wired_ = true;
    if (accept) accept->onClick.add([self] { if (self) self->Accept(); });
    for (size_t i = 0; i < kSwitches.size(); ++i)
      if (engine::ui::Toggle* toggle = Switch(i))
        toggle->onChange.add([self, handler = screens::SwitchHandler<UISettings>(kSwitches[i])](bool on) {
          if (self) (self.get()->*handler)(on);
        });
  }
  // The template starts every switch on, as the audio and vibration start: only a setting
  // saved off changes a switch, and so runs its handler.
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  // Gathers the saves that the handlers below may cause, so they are written together when Init
  // ends.
  GameManager::SaveBatch batch;
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    const Setting setting = kSwitches[i];
    const bool saved = setting == Setting::Sound ? game->Sound() : setting == Setting::Music ? game->BGM() : game->Vibrate();
    if (engine::ui::Toggle* toggle = Switch(i)) toggle->setOn(saved);
  }
}

void UISettings::Accept() {
  screens::Pulse();
  screens::PlaySFX(SFX::ACCEPT);
  if (anim) anim->play("Close");
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, kCloseSeconds);
}

void UISettings::Sound(bool active) {
  if (Showing()) screens::PressFeedback();
  // The switch means audible while the manager takes muted, so the value is inverted: on becomes
  // MuteSound(false).
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->MuteSound(!active);
}

void UISettings::Vibrate(bool active) {
  // The pulse goes through the switch as it was.
  if (Showing()) screens::PressFeedback();
  // Two separate steps: the store keeps the value for the next start, the service obeys it from
  // now on.
  SettingsStore::Save(Setting::Vibration, active);
  engine::Engine::current().service<engine::Vibration>().enabled = active;
}

void UISettings::Music(bool active) {
  if (Showing()) screens::PressFeedback();
  if (engine::Ref<AudioManager> audio = AudioManager::Instance()) audio->MuteBGM(!active);
}

void UISettings::DisableUI() { object().setActive(false); }

void UISettings::visitRefs(engine::RefVisitor& visit) {
  visit(accept);
  for (ToggleData& t : toggleData) {
    visit(t.backgroundOn);
    visit(t.handleOn);
    visit(t.toggle);
  }
  visit(anim);
}

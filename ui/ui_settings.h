#pragma once
// The settings dialog: sound, vibration and music switches and Accept. At boot `Init` wires
// it and sets each switch from the saved setting; a switch that changes applies its setting
// at once (with no click or pulse while the dialog is hidden). The switches' look follows
// them by itself (kit::SwitchLook); the fields below name its parts.
#include <array>
#include <string>
#include <vector>

#include "core/settings_store.h"
#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"

class UISettings final : public engine::Cloneable<UISettings> {
 public:
  // The switches, in the dialog's order (music came last): the entries of `toggleData`.
  static constexpr std::array<Setting, 3> kSwitches{Setting::Sound, Setting::Vibration, Setting::Music};
  static constexpr size_t kSound = SwitchIndex(kSwitches, Setting::Sound);
  static constexpr size_t kVibration = SwitchIndex(kSwitches, Setting::Vibration);
  static constexpr size_t kMusic = SwitchIndex(kSwitches, Setting::Music);

  struct ToggleData {
    std::string name;                            // a label for the entry; not read
    engine::Ref<engine::ui::Image> backgroundOn;  // the green track, shown while on
    engine::Ref<engine::ui::Image> handleOn;      // the knob's "on" face
    engine::Ref<engine::ui::Toggle> toggle;
  };

  engine::Ref<engine::ui::Button> accept;
  std::vector<ToggleData> toggleData;  // kSound, kVibration, kMusic

  void Init();
  // Back to the menu: the dialog closes and the menu state comes 0.5 s of real time later.
  void Accept();
  void Sound(bool active);
  // Switching on gives no pulse (vibration is still off when it is asked for); off, one last.
  void Vibrate(bool active);
  // Music is heard while both sound and music are on.
  void Music(bool active);
  void DisableUI();

  // The switch of entry `i`, or nullptr.
  engine::ui::Toggle* Switch(size_t i) const;

  void visitRefs(engine::RefVisitor& visit) override;

 private:
  bool Showing() const;

  engine::Ref<engine::AnimationPlayer> anim;
  bool wired_ = false;
};

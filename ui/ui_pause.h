#pragma once
// The pause dialog, shown over the order while game time stands still: three switches (sound,
// music, vibration) that change the settings through the settings dialog's switches, Resume
// with a 3, 2, 1 countdown on real time before play goes on, and Home, which drops the order
// and reloads the level behind the transition. Each time it opens its switches show the
// settings as they are.
#include <array>
#include <string>
#include <vector>

#include "core/settings_store.h"
#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"

class UIPause final : public engine::Cloneable<UIPause> {
 public:
  // The switches, in the dialog's order: the entries of `toggleData`.
  static constexpr std::array<Setting, 3> kSwitches{Setting::Sound, Setting::Music, Setting::Vibration};
  static constexpr size_t kSound = SwitchIndex(kSwitches, Setting::Sound);
  static constexpr size_t kMusic = SwitchIndex(kSwitches, Setting::Music);
  static constexpr size_t kVibration = SwitchIndex(kSwitches, Setting::Vibration);

  struct ToggleData {
    std::string name;                            // a label for the entry; not read
    engine::Ref<engine::ui::Rect> handle;        // the knob: right of the track's centre while on
    engine::Ref<engine::ui::Image> backgroundOn;  // the green track, shown while on
    engine::Ref<engine::ui::Toggle> toggle;
  };

  engine::Ref<engine::ui::Button> resume;
  engine::Ref<engine::ui::Button> home;
  std::vector<ToggleData> toggleData;  // kSound, kMusic, kVibration
  engine::Ref<engine::ui::Text> countdown;

  // Wires the buttons and switches and sets the switches from the settings dialog's.
  void Init();
  // The dialog has opened: no countdown left running or showing.
  void EnableUI();
  void Resume();
  engine::Routine _UnPause();
  void Home();
  void Sound(bool active);
  void Music(bool active);
  void Vibrate(bool active);

  // The switches read the settings before they are first drawn.
  void onActivate() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  // Sets every pause switch to its settings switch, without running their handlers.
  void ReadSettings();
  // Pause switch `k` changed: while the dialog shows, the settings switch follows it.
  void Mirror(size_t k, bool active);
  void Punch(const char* digit);

  engine::Ref<engine::AnimationPlayer> anim;
  engine::RoutineHandle UnPause;
  bool wired_ = false;
};

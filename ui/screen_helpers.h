#pragma once
// What every screen's controller does the same way: checked access to the widget lists that
// come with its template (they may be short or hold destroyed objects), showing and hiding,
// the feedback of a button press, and the shared state reached safely.
#include <span>
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/settings_store.h"
#include "data/stage_data.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"

namespace screens {

inline constexpr int kPressPulseMs = 25;

// The handler a dialog (pause, settings) gives the switch of `setting`: its Sound, Music or Vibrate.
template <class Dialog>
auto SwitchHandler(Setting setting) -> void (Dialog::*)(bool) {
  switch (setting) {
    case Setting::Sound: return &Dialog::Sound;
    case Setting::Music: return &Dialog::Music;
    case Setting::Vibration: return &Dialog::Vibrate;
  }
  return &Dialog::Sound;
}

// Entry i of a widget list, or nullptr.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
  return i < list.size() ? list[i].get() : nullptr;
}

void SetActive(engine::SceneObject* object, bool on);
inline void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) { SetActive(object.get(), on); }
void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool on);
// Shows or hides the object a component sits on.
void SetActive(engine::Component* component, bool on);
void SetText(engine::ui::Text* text, std::string value);
inline void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) { SetText(text.get(), std::move(value)); }

void PlaySFX(SFX sfx);
void Pulse(int ms = kPressPulseMs);
// A button press: its sound (ACCEPT, DECLINE for leaving, BUY for buying) and a 25 ms pulse.
void PressFeedback(SFX sfx = SFX::ACCEPT);

// Gives a row the width `width` as it measures, then anchors it in proportion to its parent
// (AutoAnchoring). Once anchored, a rectangle's size is its growth beyond the anchored span, so
// setting the size alone would widen the row on every refresh.
void FitWidth(engine::ui::Rect& row, float width);

// The lines of order `order` (0 to 3) of the current day; empty for any other order or day.
std::span<const ItemData> OrderLines(int order);
// Whether the current day has order `order` (0 to 3).
bool OrderPresent(int order);
// The lines of the current order (LastOrder).
std::span<const ItemData> CurrentLines();

}  // namespace screens

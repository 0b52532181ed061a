#pragma once
// Where the player's three switches are saved. The foundation's pieces that change one (the
// audio manager's mutes) and the settings dialog all save through here; the game's saved record
// hands its saver in (GameManager does, in the game layer), so the foundation never reaches up
// into the game to save a setting.
//
//   SettingsStore::Save(Setting::Sound, false);  // stored in the saved record, at once
#include <array>
#include <cstddef>

enum class Setting { Sound, Music, Vibration };

// The place of `setting` in a dialog's switch order; the order's size when it is not there.
template <std::size_t N>
constexpr std::size_t SwitchIndex(const std::array<Setting, N>& order, Setting setting) {
  for (std::size_t i = 0; i < N; ++i)
    if (order[i] == setting) return i;
  return N;
}

namespace SettingsStore {

using Saver = void (*)(Setting setting, bool on);

// The saver every later Save goes through; nullptr: none (Save then stores nothing).
void SetSaver(Saver saver);
void Save(Setting setting, bool on);

}  // namespace SettingsStore

#include "core/settings_store.h"

namespace SettingsStore {

namespace {
Saver saver = nullptr;  // a function, set once by the game; constant-initialised, so never seen unset by mistake
}  // namespace

void SetSaver(Saver s) { saver = s; }

void Save(Setting setting, bool on) {
  if (saver) saver(setting, on);
}

}  // namespace SettingsStore

#pragma once
// The engine's preference store as a service: in memory until a backend installs one on a
// file (desktop) or another storage (a browser build).
#include <memory>

#include "engine/engine.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preferences.h"
#include "engine/service.h"

namespace engine {

class PreferenceService final : public Service {
 public:
  PreferenceService() : prefs_(std::make_unique<MemoryPreferenceStorage>()) {}
  explicit PreferenceService(std::unique_ptr<PreferenceStorage> storage) : prefs_(std::move(storage)) {}
  Preferences& prefs() { return prefs_; }

 private:
  Preferences prefs_;
};

// The store of the running engine.
inline Preferences& preferences() { return Engine::current().service<PreferenceService>().prefs(); }

}  // namespace engine

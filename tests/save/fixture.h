#pragma once
// A fresh engine whose preference store keeps its bytes in memory, so a test can see what was
// written to storage, and how many times, and start a second run from those bytes.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "tests/core/fixture.h"

class SaveTest : public CoreTest {
 protected:
  SaveTest() { storage = InstallStore(engine_, std::nullopt); }

  // Puts a memory-backed store holding `bytes` into `engine`; the storage stays owned by it.
  static engine::MemoryPreferenceStorage* InstallStore(engine::Engine& engine, std::optional<std::string> bytes) {
    auto memory = std::make_unique<engine::MemoryPreferenceStorage>(std::move(bytes));
    engine::MemoryPreferenceStorage* view = memory.get();
    engine.install(std::make_unique<engine::PreferenceService>(std::move(memory)));
    return view;
  }

  engine::Preferences& prefs() { return engine::preferences(); }

  engine::MemoryPreferenceStorage* storage = nullptr;
};

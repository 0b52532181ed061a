#pragma once
// The browser keeps files only in memory; the page mounts its persistent storage (IndexedDB)
// on the data folder and fills it before the game starts. A write of the preference file is
// copied there at once, so a reload or a closed tab keeps what the player earned.
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs/preference_storage.h"

namespace engine {

class BrowserSyncedStorage final : public PreferenceStorage {
 public:
  explicit BrowserSyncedStorage(std::unique_ptr<PreferenceStorage> file) : file_(std::move(file)) {}

  StoredBytes read() override { return file_->read(); }
  bool write(std::string_view bytes) override;
  std::string writeProblem() const override { return file_->writeProblem(); }
  KeptCopy keepCopy(std::string_view bytes) override;
  std::string describe() const override { return file_->describe() + " (kept in the browser's storage)"; }

 private:
  std::unique_ptr<PreferenceStorage> file_;
};

// Starts copying the in-memory files of the mounted folders to the browser's storage; the page
// reports it if that fails.
void persistBrowserFiles();

// What the page found of its storage, for the saving status: why it cannot keep the game (the
// player is told, play goes on), or nullopt once it does again.
inline constexpr const char* kBrowserStorageSource = "browser storage";
class Engine;
void reportBrowserStorage(Engine& engine, std::optional<std::string> problem);

}  // namespace engine

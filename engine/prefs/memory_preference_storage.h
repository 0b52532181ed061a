#pragma once
// Preference storage held in memory, for tests and headless runs that must not touch the disk.
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/preference_storage.h"

namespace engine {

class MemoryPreferenceStorage final : public PreferenceStorage {
 public:
  explicit MemoryPreferenceStorage(std::optional<std::string> bytes = std::nullopt);

  StoredBytes read() override;
  bool write(std::string_view bytes) override;
  std::string writeProblem() const override { return kFullDisk; }
  KeptCopy keepCopy(std::string_view bytes) override;
  std::string describe() const override;

  const std::optional<std::string>& bytes() const { return bytes_; }
  const std::vector<std::string>& keptCopies() const { return kept_; }
  int writeCount() const { return writes_; }

  // While on, every write fails as a full disk would, leaving the stored bytes alone.
  static constexpr const char* kFullDisk = "No space left on device";
  void failWrites(bool on) { failWrites_ = on; }
  // While set, reads fail for this reason, as a file without read permission would.
  void failReads(std::string why) { unreadable_ = std::move(why); }
  // While on, no copy can be kept, as when the copy's name cannot be made.
  void failCopies(bool on) { failCopies_ = on; }

 private:
  std::optional<std::string> bytes_;
  std::vector<std::string> kept_;
  std::string unreadable_;
  int writes_ = 0;
  bool failWrites_ = false;
  bool failCopies_ = false;
};

}  // namespace engine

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

  std::optional<std::string> read() override;
  bool write(std::string_view bytes) override;
  void setAside(std::string_view why) override;
  std::string describe() const override;

  const std::optional<std::string>& bytes() const { return bytes_; }
  const std::vector<std::string>& setAsideBytes() const { return setAside_; }
  int writeCount() const { return writes_; }

  // While on, every write fails as a full disk would, leaving the stored bytes alone.
  void failWrites(bool on) { failWrites_ = on; }

 private:
  std::optional<std::string> bytes_;
  std::vector<std::string> setAside_;
  int writes_ = 0;
  bool failWrites_ = false;
};

}  // namespace engine

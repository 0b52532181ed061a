#pragma once
// Preference storage in one file. A write goes to a temporary file in the same folder, is
// synced, renamed over the old file and the folder synced, so a crash at any moment leaves the
// old contents or the new ones. A copy of damaged contents is kept beside the file, made the
// same way under a name no later write reaches.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/preference_storage.h"

namespace engine {

class FilePreferenceStorage final : public PreferenceStorage {
 public:
  // Far beyond any preference file this engine writes: a bigger file is not read, and so never
  // written either.
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{16} << 20;

  explicit FilePreferenceStorage(std::filesystem::path file);

  // Also removes temporary files that an interrupted write left behind: one process owns the file.
  StoredBytes read() override;
  bool write(std::string_view bytes) override;
  std::string writeProblem() const override { return writeProblem_; }
  // Writes "<name>.damaged-<UTC time>", adding "-2", "-3"... rather than replacing an earlier one.
  KeptCopy keepCopy(std::string_view bytes) override;
  std::string describe() const override { return file_.string(); }

  const std::filesystem::path& file() const { return file_; }

  // fsync calls made so far; a write makes two, one for the file and one for its folder.
  std::uint64_t syncCount() const { return syncs_; }

 private:
  std::filesystem::path folder() const;
  void removeLeftovers() const;

  std::filesystem::path file_;
  std::string writeProblem_;
  std::uint64_t syncs_ = 0;
};

}  // namespace engine

#pragma once
// Replaces a file's contents so that a crash, a power cut or a full disk at any moment leaves
// the old contents or the new ones, never a mix: the bytes go to a temporary file in the same
// folder, which is synced and renamed over the file, and then the folder is synced.
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The steps, as named in messages.
inline constexpr std::string_view kSyncingFolder = "syncing the folder of";

struct FileReplacement {
  int error = 0;               // errno of the step that failed, 0 when every step went well
  std::string_view step;       // "creating", "writing", "renaming"... or kSyncingFolder
  std::string temporary;       // the temporary file's name, for messages
  unsigned syncs = 0;          // fsync calls made

  bool ok() const { return error == 0; }
  // The old contents are gone: only the folder's sync may have failed, so the new ones might
  // not survive a power cut.
  bool replaced() const { return ok() || step == kSyncingFolder; }
};

// What the temporary files of `file` start with: "<name>.tmp-".
std::string temporaryPrefix(const std::filesystem::path& file);

// `mode` is the new file's permissions, exactly (no umask): private unless asked otherwise.
// On failure the temporary file is removed again.
FileReplacement replaceFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0600);

// The same steps with another last move: `place` gets the synced temporary file's name and
// renames it where it belongs (errno, or 0). The temporary file is made beside `file`.
using PlaceFile = std::function<int(const std::string& temporary)>;
FileReplacement writeThenPlace(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                               const PlaceFile& place);

}  // namespace engine

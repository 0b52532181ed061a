#include "engine/prefs/user_data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A variable that is unset or empty counts as absent; so does a relative data home, which the
// desktop's base-directory rules say to ignore.
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0' || fs::path(value).is_relative()) return std::nullopt;
  return fs::path(value);
}

// An empty explicit folder counts as none.
bool given(const std::optional<fs::path>& explicitDir) { return explicitDir && !explicitDir->empty(); }

// One folder below the data home: no separators, and not "." or "..".
bool plainFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && fs::path(name) == fs::path(name).filename();
}

std::optional<fs::path> chooseFolder(const std::string& folderName, const std::optional<fs::path>& explicitDir) {
  if (given(explicitDir)) {
    std::error_code error;
    const fs::path absolute = fs::absolute(*explicitDir, error);
    return error ? *explicitDir : absolute;
  }
  if (const auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / folderName;
  if (const auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share" / folderName;
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> userDataDir(const std::string& folderName, const std::optional<fs::path>& explicitDir) {
  if (!given(explicitDir) && !plainFolderName(folderName)) {
    Log::error("user data folder: the game's folder name \"" + folderName + "\" is not one plain name; pass a folder explicitly");
    return std::nullopt;
  }
  const auto folder = chooseFolder(folderName, explicitDir);
  if (!folder) {
    Log::error("user data folder: neither XDG_DATA_HOME nor HOME names an absolute folder; pass one explicitly");
    return std::nullopt;
  }
  std::error_code error;
  fs::create_directories(*folder, error);
  if (!error && !fs::is_directory(*folder, error)) error = std::make_error_code(std::errc::not_a_directory);
  if (error) {
    Log::error("user data folder: cannot create " + folder->string() + ": " + error.message());
    return std::nullopt;
  }
  return folder;
}

}  // namespace engine

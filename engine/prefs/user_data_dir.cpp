#include "engine/prefs/user_data_dir.h"

#include <cstdlib>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGameFolder = "supermarket";

// A variable that is unset or empty counts as absent; so does a relative data home, which the
// desktop's base-directory rules say to ignore.
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0' || fs::path(value).is_relative()) return std::nullopt;
  return fs::path(value);
}

std::optional<fs::path> chooseFolder(const std::optional<fs::path>& explicitDir) {
  if (explicitDir && !explicitDir->empty()) {
    std::error_code error;
    const fs::path absolute = fs::absolute(*explicitDir, error);
    return error ? *explicitDir : absolute;
  }
  if (const auto dataHome = absoluteFromEnvironment("XDG_DATA_HOME")) return *dataHome / kGameFolder;
  if (const auto home = absoluteFromEnvironment("HOME")) return *home / ".local" / "share" / kGameFolder;
  return std::nullopt;
}

}  // namespace

std::optional<fs::path> userDataDir(const std::optional<fs::path>& explicitDir) {
  const auto folder = chooseFolder(explicitDir);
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

#include "engine/prefs/file_preference_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/files/read_regular_file.h"
#include "engine/files/replace_file.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Far beyond any preference file this engine writes; a bigger file is not one of ours.
constexpr std::uintmax_t kMaxBytes = std::uintmax_t{16} << 20;

std::string reason(int error) { return std::generic_category().message(error); }

// errno, or 0. Never replaces `to`, so a file kept aside earlier is not lost to a later one.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  // A filesystem without the flag: look first, accepting the narrow race.
  if (::access(to.c_str(), F_OK) == 0) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  ::gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

}  // namespace

FilePreferenceStorage::FilePreferenceStorage(fs::path file) : file_(std::move(file)) {}

fs::path FilePreferenceStorage::folder() const {
  return file_.has_parent_path() ? file_.parent_path() : fs::path(".");
}

void FilePreferenceStorage::removeLeftovers() const {
  const std::string prefix = temporaryPrefix(file_);
  std::error_code error;
  for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // a leftover that cannot go only costs disk space
    if (it->path().filename().string().starts_with(prefix)) fs::remove(it->path(), ignored);
  }
}

std::optional<std::string> FilePreferenceStorage::read() {
  removeLeftovers();
  FileRead read = readRegularFile(file_, kMaxBytes);
  if (read.ok()) return std::move(read.bytes);
  if (read.error != ENOENT) setAside("cannot be read (" + read.problem + ")");
  return std::nullopt;
}

bool FilePreferenceStorage::write(std::string_view bytes) {
  const FileReplacement result = replaceFile(file_, bytes);
  syncs_ += result.syncs;
  if (result.ok()) return true;
  if (result.replaced()) {
    Log::error("preferences: wrote " + describe() + " but cannot sync its folder: " + reason(result.error) +
               "; the new contents may not survive a power cut");
  } else {
    Log::error("preferences: cannot write " + describe() + ": " + reason(result.error) + " (" +
               std::string(result.step) + " " + result.temporary + "); kept the previous contents");
  }
  return false;
}

void FilePreferenceStorage::setAside(std::string_view why) {
  const std::string problem = "preferences: " + describe() + " " + std::string(why);
  const std::string base = file_.string() + ".damaged-" + utcStamp();
  fs::path aside;
  int error = EEXIST;
  for (int attempt = 1; error == EEXIST && attempt <= 1000; ++attempt) {
    aside = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    error = renameNoReplace(file_, aside);
  }
  Log::error(problem + (error == 0 ? "; kept it as " + aside.string()
                                   : "; cannot keep it aside (" + reason(error) + ")") +
             "; starting with no preferences");
}

}  // namespace engine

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

std::string reason(int error) { return std::generic_category().message(error); }

std::string sizeText(std::uintmax_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// errno, or 0. Never replaces `to`, so a copy kept earlier is not lost to a later one.
int renameNoReplace(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
#endif
  // A filesystem (or a system) without the flag: look first, accepting the narrow race.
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

StoredBytes FilePreferenceStorage::read() {
  removeLeftovers();
  FileRead read = readRegularFile(file_, kMaxBytes);
  if (read.ok()) return {std::move(read.bytes), {}};
  if (read.error == ENOENT) return {};
  if (read.error == EFBIG) return {std::nullopt, "larger than the " + sizeText(kMaxBytes) + " a preference file may hold"};
  return {std::nullopt, read.problem};
}

bool FilePreferenceStorage::write(std::string_view bytes) {
  // `why` goes to the log; `problem`, shorter, to the player.
  const auto failed = [&](const std::string& why, std::string problem) {
    Log::error("preferences: cannot write " + describe() + ": " + why + "; kept the previous contents");
    writeProblem_ = std::move(problem);
    return false;
  };
  // A bigger file would be refused by the next start's read, and all it holds with it.
  if (bytes.size() > kMaxBytes) {
    return failed("the contents are " + std::to_string(bytes.size()) + " bytes, more than the " + sizeText(kMaxBytes) +
                      " a preference file may hold",
                  "The progress is larger than the " + sizeText(kMaxBytes) + " a save may hold");
  }
  const FileReplacement result = replaceFile(file_, bytes);
  syncs_ += result.syncs;
  if (result.ok()) return true;
  if (result.replaced()) {
    Log::error("preferences: wrote " + describe() + " but cannot sync its folder: " + reason(result.error) +
               "; the new contents may not survive a power cut");
    writeProblem_ = reason(result.error);
    return false;
  }
  return failed(reason(result.error) + " (" + std::string(result.step) + " " + result.temporary + ")", reason(result.error));
}

KeptCopy FilePreferenceStorage::keepCopy(std::string_view bytes) {
  const std::string base = file_.string() + ".damaged-" + utcStamp();
  std::string kept;
  const FileReplacement result = writeThenPlace(file_, bytes, 0600, [&](const std::string& temporary) {
    int error = EEXIST;
    for (int attempt = 1; error == EEXIST && attempt <= 1000; ++attempt) {
      kept = attempt == 1 ? base : base + "-" + std::to_string(attempt);
      error = renameNoReplace(temporary, kept);
    }
    return error;
  });
  syncs_ += result.syncs;
  // A copy whose folder could not be synced is still on disk: it counts as kept.
  if (!result.replaced()) return {{}, reason(result.error) + " (" + std::string(result.step) + " " + result.temporary + ")"};
  return {kept, {}};
}

}  // namespace engine

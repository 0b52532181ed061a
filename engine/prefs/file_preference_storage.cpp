#include "engine/prefs/file_preference_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string reason(int error) { return std::generic_category().message(error); }

std::string sizeText(std::uintmax_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Owns a file descriptor and closes it when it goes out of scope, unless closed before.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // A failed close can be the first report of a failed write, so its error counts.
  int close() {
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// errno, or 0. A short write is continued; one that makes no progress counts as a full disk.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(size_t(written));
  }
  return 0;
}

// errno, or 0 with the whole file in `out`.
int readWhole(const fs::path& file, std::string& out) {
  // Non-blocking, so a pipe put in the file's place cannot hang the start.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return errno;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  if (std::uintmax_t(info.st_size) > FilePreferenceStorage::kMaxBytes) return EFBIG;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return errno;
    if (got == 0) return 0;
    out.append(buffer, size_t(got));
  }
}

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

std::string FilePreferenceStorage::temporaryPrefix() const {
  return file_.filename().string() + ".tmp-";
}

void FilePreferenceStorage::removeLeftovers() const {
  const std::string prefix = temporaryPrefix();
  std::error_code error;
  for (fs::directory_iterator it(folder(), error), end; !error && it != end; it.increment(error)) {
    std::error_code ignored;  // a leftover that cannot go only costs disk space
    if (it->path().filename().string().starts_with(prefix)) fs::remove(it->path(), ignored);
  }
}

StoredBytes FilePreferenceStorage::read() {
  removeLeftovers();
  std::string bytes;
  const int error = readWhole(file_, bytes);
  if (error == 0) return {std::move(bytes), {}};
  if (error == ENOENT) return {};
  if (error == EFBIG) return {std::nullopt, "larger than the " + sizeText(kMaxBytes) + " a preference file may hold"};
  if (error == EINVAL) return {std::nullopt, "not a regular file"};
  return {std::nullopt, reason(error)};
}

int FilePreferenceStorage::sync(int fd) {
  ++syncs_;
  return ::fsync(fd) == 0 ? 0 : errno;
}

int FilePreferenceStorage::syncFolder() {
  FileDescriptor dir(::open(folder().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.valid() ? sync(dir.get()) : errno;
}

FilePreferenceStorage::Failure FilePreferenceStorage::store(std::string_view bytes, const Placer& place) {
  std::string temporary = (folder() / (temporaryPrefix() + "XXXXXX")).string();
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.valid()) return {errno, "creating " + temporary};

  // The target is reached only by the rename, and only once the new bytes are on disk.
  const std::pair<std::string_view, std::function<int()>> steps[] = {
      {"writing", [&] { return writeAll(fd.get(), bytes); }},
      {"syncing", [&] { return sync(fd.get()); }},
      {"closing", [&] { return fd.close(); }},
      {"renaming", [&] { return place(temporary); }},
  };
  for (const auto& [step, run] : steps) {
    if (const int error = run()) {
      ::unlink(temporary.c_str());
      return {error, std::string(step) + " " + temporary};
    }
  }
  // Without this the rename itself could be lost in a power cut.
  if (const int error = syncFolder()) return {error, "syncing the folder", true};
  return {};
}

bool FilePreferenceStorage::write(std::string_view bytes) {
  const auto failed = [&](const std::string& why) {
    Log::error("preferences: cannot write " + describe() + ": " + why + "; kept the previous contents");
    return false;
  };
  // A bigger file would be refused by the next start's read, and all it holds with it.
  if (bytes.size() > kMaxBytes) {
    return failed("the contents are " + std::to_string(bytes.size()) + " bytes, more than the " + sizeText(kMaxBytes) +
                  " a preference file may hold");
  }
  const Failure failure = store(bytes, [&](const std::string& temporary) {
    return ::rename(temporary.c_str(), file_.c_str()) == 0 ? 0 : errno;
  });
  if (failure.error == 0) return true;
  if (failure.placed) {
    Log::error("preferences: wrote " + describe() + " but cannot sync its folder: " + reason(failure.error) +
               "; the new contents may not survive a power cut");
    return false;
  }
  return failed(reason(failure.error) + " (" + failure.step + ")");
}

KeptCopy FilePreferenceStorage::keepCopy(std::string_view bytes) {
  const std::string base = file_.string() + ".damaged-" + utcStamp();
  std::string kept;
  const Failure failure = store(bytes, [&](const std::string& temporary) {
    int error = EEXIST;
    for (int attempt = 1; error == EEXIST && attempt <= 1000; ++attempt) {
      kept = attempt == 1 ? base : base + "-" + std::to_string(attempt);
      error = renameNoReplace(temporary, kept);
    }
    return error;
  });
  if (failure.error != 0) return {{}, reason(failure.error) + " (" + failure.step + ")"};
  return {kept, {}};
}

}  // namespace engine

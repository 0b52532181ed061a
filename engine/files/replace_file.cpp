#include "engine/files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/files/file_descriptor.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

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

}  // namespace

std::string temporaryPrefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

FileReplacement replaceFile(const fs::path& file, std::string_view bytes, mode_t mode) {
  return writeThenPlace(file, bytes, mode, [&file](const std::string& temporary) {
    return ::rename(temporary.c_str(), file.c_str()) == 0 ? 0 : errno;
  });
}

FileReplacement writeThenPlace(const fs::path& file, std::string_view bytes, mode_t mode, const PlaceFile& place) {
  FileReplacement result;
  result.temporary = (folderOf(file) / (temporaryPrefix(file) + "XXXXXX")).string();
  FileDescriptor fd(::mkostemp(result.temporary.data(), O_CLOEXEC));
  if (!fd.valid()) {
    result.error = errno;
    result.step = "creating";
    return result;
  }
  const auto sync = [&](int target) {
    ++result.syncs;
    return ::fsync(target) == 0 ? 0 : errno;
  };

  // The old file is replaced only by the rename, and only once the new bytes are on disk.
  const std::pair<std::string_view, std::function<int()>> steps[] = {
      {"setting the permissions of", [&] { return ::fchmod(fd.get(), mode) == 0 ? 0 : errno; }},
      {"writing", [&] { return writeAll(fd.get(), bytes); }},
      {"syncing", [&] { return sync(fd.get()); }},
      {"closing", [&] { return fd.close(); }},
      {"renaming", [&] { return place(result.temporary); }},
  };
  for (const auto& [step, run] : steps) {
    if (const int error = run()) {
      ::unlink(result.temporary.c_str());
      result.error = error;
      result.step = step;
      return result;
    }
  }
  // Without this the rename itself could be lost in a power cut.
  FileDescriptor folder(::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (const int error = folder.valid() ? sync(folder.get()) : errno) {
    result.error = error;
    result.step = kSyncingFolder;
  }
  return result;
}

}  // namespace engine

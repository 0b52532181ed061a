/*
 * Opens the file first, then checks type and size on the descriptor, so the checks apply to the
 * very file that is read even if the path changes meanwhile. Each failure returns an errno with a
 * message and no bytes.
 */
#include "engine/files/read_regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/files/file_descriptor.h"

namespace engine {
namespace {

std::string sizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMiB = std::uintmax_t{1} << 20;
  // Exact multiples read as MiB: 67108864 gives "64 MiB", 1000 gives "1000 bytes".
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

FileRead failure(int error, std::string problem = {}) {
  if (problem.empty()) problem = std::generic_category().message(error);
  return {{}, error, std::move(problem)};
}

}  // namespace

// ENOTDIR arises when a parent in the path is not a folder, so the file cannot exist either.
bool FileRead::missing() const { return error == ENOENT || error == ENOTDIR; }

FileRead readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  // Non-blocking, so opening a pipe does not wait for a writer; no terminal becomes ours.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd.valid()) return failure(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return failure(errno);
  if (S_ISDIR(info.st_mode)) return failure(EISDIR);
  if (!S_ISREG(info.st_mode)) return failure(EINVAL, "not a regular file");
  const std::string tooLarge = "larger than " + sizeText(maxBytes);
  if (std::uintmax_t(info.st_size) > maxBytes) return failure(EFBIG, tooLarge);

  FileRead read;
  // The reported size only saves reallocations; the loop reads until end of file, so short reads
  // and a changed size are handled.
  read.bytes.reserve(size_t(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return failure(errno);
    if (got == 0) return read;
    read.bytes.append(buffer, size_t(got));
    // A file that grows while it is read is held to the same limit.
    if (read.bytes.size() > maxBytes) return failure(EFBIG, tooLarge);
  }
}

}  // namespace engine

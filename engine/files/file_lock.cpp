/*
 * Takes the lock in the constructor and keeps the outcome in error_; the lock lasts while fd_
 * stays open.
 */
#include "engine/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

namespace engine {

FileLock::FileLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)) {
  if (!fd_.valid()) {
    error_ = errno;
    return;
  }
  // LOCK_NB reports a conflict as EWOULDBLOCK instead of waiting.
  while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    error_ = errno;
    return;
  }
}

bool FileLock::heldElsewhere() const { return error_ == EWOULDBLOCK; }

}  // namespace engine

#pragma once
// An exclusive advisory lock on a file, held for as long as this object lives. The kernel
// drops it when the process ends, however it ends, so a crash never leaves a stale lock.
// Two opens of the file conflict even within one process.
#include <filesystem>

#include "engine/files/file_descriptor.h"

namespace engine {

class FileLock {
 public:
  // Creates the file when missing and takes the lock without waiting.
  explicit FileLock(const std::filesystem::path& file);

  bool held() const { return error_ == 0; }
  // Another open of the file holds the lock.
  bool heldElsewhere() const;
  int error() const { return error_; }  // errno when not held

 private:
  FileDescriptor fd_;
  int error_ = 0;
};

}  // namespace engine

#pragma once
// Reads a file whole, but only a regular file of a bounded size: a pipe, a device or a folder
// put in its place is refused rather than read, so it can neither block the caller for ever
// nor fill its memory.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
  std::string bytes;
  int error = 0;        // errno, 0 when read; ENOENT or ENOTDIR when there is no such file
  std::string problem;  // for messages, when not read: "not a regular file", "larger than 64 MiB"...

  bool ok() const { return error == 0; }
  bool missing() const;
};

FileRead readRegularFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace engine

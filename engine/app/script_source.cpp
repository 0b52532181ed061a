/*
 * Supplies the driver's command lines from a list, a function or a file descriptor.
 * ScriptStream::next loops over takeLine, which cuts lines from the buffer, and fill, which adds
 * bytes to it, and it calls fill only when no whole line is left.
 */
#include "engine/app/script_source.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace engine {

ScriptSource::Status ScriptLines::next(std::string& line, bool) {
  if (at_ >= lines_.size()) return Status::End;
  line = lines_[at_++];
  return Status::Line;
}

ScriptSource::Status ScriptGenerator::next(std::string& line, bool) {
  std::optional<std::string> made = next_ ? next_() : std::nullopt;
  if (!made) return Status::End;
  line = std::move(*made);
  return Status::Line;
}

std::unique_ptr<ScriptStream> ScriptStream::open(const std::string& path, std::string& error) {
  // Standard input is not owned, so the destructor leaves it open.
  if (path == "-")
    return std::unique_ptr<ScriptStream>(new ScriptStream(STDIN_FILENO, false, "the script on standard input"));
  const std::string name = "the script \"" + path + "\"";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + name + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ScriptStream>(new ScriptStream(fd, true, name));
}

ScriptStream::~ScriptStream() {
  if (owned_) ::close(fd_);
}

ScriptSource::Status ScriptStream::takeLine(std::string& line) {
  auto end = buffer_.find('\n');
  // After TooLong, everything up to the next break is dropped, chunk by chunk.
  if (skipping_) {
    if (end == std::string::npos) {
      buffer_.clear();
      return Status::NotYet;
    }
    buffer_.erase(0, end + 1);
    skipping_ = false;
    end = buffer_.find('\n');
  }
  if (end == std::string::npos) {
    // Without a break, 1048577 buffered bytes may still be a full line plus a carriage return; one
    // more byte proves the line too long.
    if (buffer_.size() <= kLongestLine + 1) return Status::NotYet;  // room for a carriage return
    line.assign(buffer_, 0, kLongestLine);
    buffer_.clear();
    skipping_ = true;
    return Status::TooLong;
  }
  line.assign(buffer_, 0, end);
  buffer_.erase(0, end + 1);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() <= kLongestLine) return Status::Line;
  line.resize(kLongestLine);
  return Status::TooLong;
}

ScriptStream::Fill ScriptStream::fill(bool wait) {
  pollfd ready{fd_, POLLIN, 0};
  // A timeout of -1 blocks until input or a signal; 0 returns at once.
  const int polled = ::poll(&ready, 1, wait ? -1 : 0);
  if (polled == 0 || (polled < 0 && errno == EINTR)) return Fill::Nothing;
  char chunk[4096];
  ssize_t n;
  do n = ::read(fd_, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n == 0) return Fill::End;
  if (n < 0) {
    error_ = "cannot read " + name_ + ": " + std::strerror(errno);
    return Fill::Failed;
  }
  buffer_.append(chunk, static_cast<size_t>(n));
  return Fill::Data;
}

ScriptSource::Status ScriptStream::next(std::string& line, bool wait) {
  for (;;) {
    if (const Status taken = takeLine(line); taken != Status::NotYet) return taken;
    // Tested after takeLine, so whole lines read before the error still come out, while a partial
    // one never does.
    if (!error_.empty()) {
      line = error_;
      return Status::Failed;
    }
    if (ended_) {
      // Empty also when the input ended inside a skipped long line. Otherwise "quit" becomes
      // "quit\n" and is taken on the next pass.
      if (buffer_.empty()) return Status::End;
      buffer_ += '\n';  // the last line had no break: it is taken like any other
      continue;
    }
    switch (fill(wait)) {
      case Fill::Data:
      case Fill::Failed: break;
      case Fill::End: ended_ = true; break;
      case Fill::Nothing: return Status::NotYet;
    }
  }
}

}  // namespace engine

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

std::unique_ptr<ScriptStream> ScriptStream::open(const std::string& path, std::string& error) {
  if (path == "-") return std::unique_ptr<ScriptStream>(new ScriptStream(STDIN_FILENO, false));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the script \"" + path + "\": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<ScriptStream>(new ScriptStream(fd, true));
}

ScriptStream::~ScriptStream() {
  if (owned_) ::close(fd_);
}

namespace {
// A line longer than this is cut there: input without line breaks cannot grow without end.
constexpr size_t kLongestLine = size_t(1) << 20;
}  // namespace

bool ScriptStream::takeLine(std::string& line) {
  auto end = buffer_.find('\n');
  if (end == std::string::npos && buffer_.size() >= kLongestLine) {
    line.assign(buffer_, 0, kLongestLine);
    buffer_.erase(0, kLongestLine);
    return true;
  }
  if (end == std::string::npos) return false;
  line.assign(buffer_, 0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  buffer_.erase(0, end + 1);
  return true;
}

ScriptStream::Fill ScriptStream::fill(bool wait) {
  pollfd ready{fd_, POLLIN, 0};
  const int polled = ::poll(&ready, 1, wait ? -1 : 0);
  if (polled == 0 || (polled < 0 && errno == EINTR)) return Fill::Nothing;
  char chunk[4096];
  ssize_t n;
  do n = ::read(fd_, chunk, sizeof chunk);
  while (n < 0 && errno == EINTR);
  if (n <= 0) return Fill::End;
  buffer_.append(chunk, static_cast<size_t>(n));
  return Fill::Data;
}

ScriptSource::Status ScriptStream::next(std::string& line, bool wait) {
  for (;;) {
    if (takeLine(line)) return Status::Line;
    if (ended_) {
      if (buffer_.empty()) return Status::End;
      line.swap(buffer_);
      buffer_.clear();
      return Status::Line;
    }
    switch (fill(wait)) {
      case Fill::Data: break;
      case Fill::Nothing: return Status::NotYet;
      case Fill::End: ended_ = true; break;
    }
  }
}

}  // namespace engine

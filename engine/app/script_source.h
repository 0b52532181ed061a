#pragma once
// Where the automation driver reads its commands: one command a line, from a file, from
// standard input, or from a list in memory (the built-in demo run).
//
// A window must keep drawing while a person types commands into standard input, so a source
// can be asked for a line without waiting; headless runs wait, as nothing else goes on.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ScriptSource {
 public:
  enum class Status { Line, NotYet, End };
  virtual ~ScriptSource() = default;
  // The next line, without its line break. NotYet when none is there yet and `wait` is false
  // (or a signal arrived while waiting).
  virtual Status next(std::string& line, bool wait) = 0;
};

class ScriptLines final : public ScriptSource {
 public:
  explicit ScriptLines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  Status next(std::string& line, bool wait) override;

 private:
  std::vector<std::string> lines_;
  size_t at_ = 0;
};

// Reads a file descriptor in chunks and hands out whole lines; a last line without a line
// break counts too.
class ScriptStream final : public ScriptSource {
 public:
  // "-" is standard input. nullptr, with the reason in `error`, when the file cannot be opened.
  static std::unique_ptr<ScriptStream> open(const std::string& path, std::string& error);
  ~ScriptStream() override;
  ScriptStream(const ScriptStream&) = delete;
  ScriptStream& operator=(const ScriptStream&) = delete;

  Status next(std::string& line, bool wait) override;

 private:
  ScriptStream(int fd, bool owned) : fd_(fd), owned_(owned) {}
  enum class Fill { Data, Nothing, End };
  bool takeLine(std::string& line);
  // Reads what is there, or waits for it. Nothing also when a signal broke the wait, so that
  // the loop can see the signal.
  Fill fill(bool wait);

  int fd_;
  bool owned_;
  bool ended_ = false;
  std::string buffer_;
};

}  // namespace engine

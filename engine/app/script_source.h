#pragma once
// Where the automation driver reads its commands: one command a line, from a file, from
// standard input, from a list in memory (the built-in demo run), or made step by step.
//
// A window must keep drawing while a person types commands into standard input, so a source
// can be asked for a line without waiting; headless runs wait, as nothing else goes on.
#include <cstddef>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ScriptSource {
 public:
  // Bytes a line may hold (a carriage return before its break aside): input without line
  // breaks cannot grow without end.
  static constexpr size_t kLongestLine = size_t(1) << 20;

  enum class Status {
    Line,     // `line` holds the next line, without its line break
    TooLong,  // a line longer than kLongestLine: `line` holds its start; the rest is skipped
    NotYet,   // no line yet and `wait` was false (or a signal arrived while waiting)
    End,      // no more lines
    Failed,   // the script cannot be read on: `line` says why
  };
  virtual ~ScriptSource() = default;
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

// Lines made one at a time by a function, when the driver asks for the next one: a player that
// decides each step from what it sees. An empty result ends the lines.
class ScriptGenerator final : public ScriptSource {
 public:
  using Next = std::function<std::optional<std::string>()>;
  explicit ScriptGenerator(Next next) : next_(std::move(next)) {}
  Status next(std::string& line, bool wait) override;

 private:
  Next next_;
};

// Reads a file descriptor in chunks and hands out whole lines; a last line without a line
// break counts too. A read error ends the lines with Failed; what it cut short is not run.
class ScriptStream final : public ScriptSource {
 public:
  // "-" is standard input. nullptr, with the reason in `error`, when the file cannot be opened.
  static std::unique_ptr<ScriptStream> open(const std::string& path, std::string& error);
  ~ScriptStream() override;
  ScriptStream(const ScriptStream&) = delete;
  ScriptStream& operator=(const ScriptStream&) = delete;

  Status next(std::string& line, bool wait) override;

 private:
  ScriptStream(int fd, bool owned, std::string name) : fd_(fd), owned_(owned), name_(std::move(name)) {}
  enum class Fill { Data, Nothing, End, Failed };
  // A complete line from the buffer (Line or TooLong), else NotYet.
  Status takeLine(std::string& line);
  // Reads what is there, or waits for it. Nothing also when a signal broke the wait, so that
  // the loop can see the signal. Failed leaves the reason in error_.
  Fill fill(bool wait);

  int fd_;
  bool owned_;
  std::string name_;  // for messages: the script "FILE", or the script on standard input
  bool ended_ = false;
  bool skipping_ = false;  // dropping the rest of a line that was too long
  std::string error_;      // why reading failed; once set, every call says so
  std::string buffer_;
};

}  // namespace engine

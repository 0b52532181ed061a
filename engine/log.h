#pragma once
// The engine's log: three levels, written to stderr and kept in memory so tests can read it.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // In-memory sink, always on; bounded so a long run cannot grow it without end.
  static const std::vector<LogEntry>& entries();
  static void clear();
  static bool contains(std::string_view fragment, LogLevel level);
  static size_t count(LogLevel level);
  // Lines of this level written since the program started; unlike count(), neither the sink's
  // bound nor clear() lowers it, so a long run can tell whether any came since a given moment.
  static size_t written(LogLevel level);

  // Tests silence stderr to keep their output readable; the memory sink still records.
  static void setEcho(bool on);
  static bool echo();
};

const char* toString(LogLevel level);

}  // namespace engine

/*
 * Keeps log lines in a bounded in-memory list, counts them per level and echoes them to stderr
 * while echo is on. The state sits in function-local statics, built on first use, so logging works
 * even during static initialization. Searches and counts read the list, while the written totals
 * are separate and survive trimming.
 */
#include "engine/log.h"

#include <cstdio>

namespace engine {
namespace {
constexpr size_t kMaxEntries = 10000;
std::vector<LogEntry>& sink() {
  static std::vector<LogEntry> entries;
  return entries;
}
size_t& writtenOf(LogLevel level) {
  static size_t counts[3] = {};
  return counts[static_cast<size_t>(level) % 3];
}
bool& echoOn() {
  static bool on = true;
  return on;
}
}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view text) {
  auto& s = sink();
  // At 10000 entries the oldest 5000 go in one move, so the shifting cost is not paid on every
  // write.
  if (s.size() >= kMaxEntries) s.erase(s.begin(), s.begin() + kMaxEntries / 2);
  s.push_back({level, std::string(text)});
  ++writtenOf(level);
  if (echoOn()) std::fprintf(stderr, "[%s] %.*s\n", toString(level), int(text.size()), text.data());
}

const std::vector<LogEntry>& Log::entries() { return sink(); }
void Log::clear() { sink().clear(); }
void Log::setEcho(bool on) { echoOn() = on; }
bool Log::echo() { return echoOn(); }

bool Log::contains(std::string_view fragment, LogLevel level) {
  for (const auto& e : sink())
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

size_t Log::written(LogLevel level) { return writtenOf(level); }

size_t Log::count(LogLevel level) {
  size_t n = 0;
  for (const auto& e : sink()) n += e.level == level;
  return n;
}

}  // namespace engine

#include "core/debug_log.h"

#include "engine/log.h"
#include "engine/prefs/preference_service.h"

void DebugLog::Log(std::string_view message) {
  if (isDebugBuild) engine::Log::info(message);
}

void DebugLog::LogWarning(std::string_view message) {
  if (isDebugBuild) engine::Log::warning(message);
}

void DebugLog::LogError(std::string_view message) { engine::Log::error(message); }

void DebugLog::SetBool(std::string_view name, bool booleanValue) {
  engine::preferences().writeInt(name, booleanValue ? 1 : 0);
}

bool DebugLog::GetBool(std::string_view name) { return engine::preferences().readInt(name, 0) == 1; }

bool DebugLog::GetBool(std::string_view name, bool defaultValue) {
  return engine::preferences().contains(name) ? GetBool(name) : defaultValue;
}

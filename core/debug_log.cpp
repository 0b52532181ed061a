/*
 * Forwards info and warning messages to the engine log while the debug flag is set, errors
 * regardless of it, and named booleans to the engine's preference store.
 */
#include "core/debug_log.h"

#include "engine/log.h"
#include "engine/prefs/bool_entry.h"
#include "engine/prefs/preference_service.h"

void DebugLog::Log(std::string_view message) {
  // Tested per call, so a changed flag counts from the next message.
  if (isDebugBuild) engine::Log::info(message);
}

void DebugLog::LogWarning(std::string_view message) {
  if (isDebugBuild) engine::Log::warning(message);
}

void DebugLog::LogError(std::string_view message) { engine::Log::error(message); }

void DebugLog::SetBool(std::string_view name, bool booleanValue) {
  engine::writeBool(engine::preferences(), name, booleanValue);
}

bool DebugLog::GetBool(std::string_view name) { return engine::readBool(engine::preferences(), name); }

bool DebugLog::GetBool(std::string_view name, bool defaultValue) {
  return engine::readBool(engine::preferences(), name, defaultValue);
}

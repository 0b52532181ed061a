#pragma once
// The game's log lines behind a debug switch, and booleans in the preference store (in the
// store's own encoding, the integers 1 and 0).
#include <string>
#include <string_view>

class DebugLog {
 public:
  // Nothing in the game turns it off; tests do, and put it back.
  static inline bool isDebugBuild = true;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);  // written whatever isDebugBuild says

  static void SetBool(std::string_view name, bool booleanValue);
  // Only a stored 1 reads as true; a missing key reads as 0.
  static bool GetBool(std::string_view name);
  static bool GetBool(std::string_view name, bool defaultValue);
};

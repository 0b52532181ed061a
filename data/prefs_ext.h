#pragma once
// Booleans and double-precision numbers in the preference store. A boolean is an integer entry,
// 1 or 0, and only 1 reads as true. A double is a string entry holding the shortest decimal text
// that reads back as exactly the same double; every double comes back bit for bit, NaNs with a
// payload of their own ("nan(0x...)") and the sign of zero included.
#include <string>
#include <string_view>

class PrefsExt {
 public:
  static void SetBool(std::string_view name, bool booleanValue);
  static bool GetBool(std::string_view name);  // false when missing
  static bool GetBool(std::string_view name, bool defaultValue);

  static void SetDouble(std::string_view key, double value);
  // `defaultValue` when the key is missing; also, with a warning, when it holds text that is not
  // a number (written by something else).
  static double GetDouble(std::string_view key, double defaultValue);
  static double GetDouble(std::string_view key);  // default 0

 private:
  static std::string DoubleToString(double target);
  // 0 for empty text; `ok` turns false when the text is not a number.
  static double StringToDouble(std::string_view target, bool& ok);
};

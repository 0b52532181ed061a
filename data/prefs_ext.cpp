/*
 * Converts preference values between their C++ types and the entries of the engine's preference
 * store. Booleans pass straight to the engine's helpers, while doubles go out through
 * DoubleToString and come back through StringToDouble. Those two share one text format, so a
 * change to either must be matched in the other. NaNs with their own payload take a separate
 * branch on both sides, because the general number conversion does not carry the payload bits.
 */
#include "data/prefs_ext.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/debug_log.h"
#include "engine/prefs/bool_entry.h"
#include "engine/prefs/preference_service.h"

namespace {

constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kExponentBits = uint64_t{0x7ff} << 52;
constexpr uint64_t kPayloadBits = (uint64_t{1} << 52) - 1;
constexpr uint64_t kPlainNanPayload = uint64_t{1} << 51;  // the NaN that "nan" reads back as
constexpr std::string_view kNanPayloadStart = "nan(0x";

// "[-]nan(0x<hex payload>)", the form DoubleToString gives a NaN with a payload of its own.
bool ParseNanWithPayload(std::string_view text, double& out) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (!text.starts_with(kNanPayloadStart) || !text.ends_with(')')) return false;
  // The two checks above guarantee at least seven characters, so the length cannot wrap below
  // zero. "nan(0x1)" leaves "1"; "nan(0x)" leaves nothing, which from_chars rejects.
  const std::string_view digits = text.substr(kNanPayloadStart.size(), text.size() - kNanPayloadStart.size() - 1);
  uint64_t payload = 0;
  // from_chars stops at the first character that is not a hex digit, so `end` must also be
  // compared with the end of the digits.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), payload, 16);
  // A payload of 0 would be an infinity, not a NaN.
  if (error != std::errc() || end != digits.data() + digits.size() || payload == 0 || payload > kPayloadBits) {
    return false;
  }
  out = std::bit_cast<double>((negative ? kSignBit : 0) | kExponentBits | payload);
  return true;
}

}  // namespace

void PrefsExt::SetBool(std::string_view name, bool booleanValue) {
  engine::writeBool(engine::preferences(), name, booleanValue);
}

bool PrefsExt::GetBool(std::string_view name) { return engine::readBool(engine::preferences(), name); }

bool PrefsExt::GetBool(std::string_view name, bool defaultValue) {
  return engine::readBool(engine::preferences(), name, defaultValue);
}

void PrefsExt::SetDouble(std::string_view key, double value) {
  engine::preferences().writeString(key, DoubleToString(value));
}

double PrefsExt::GetDouble(std::string_view key, double defaultValue) {
  const std::string text = engine::preferences().readString(key, DoubleToString(defaultValue));
  bool ok = false;
  const double value = StringToDouble(text, ok);
  // Empty stored text counts as a number, so it gives 0 here and not `defaultValue`.
  if (ok) return value;
  DebugLog::LogWarning("PrefsExt: \"" + std::string(key) + "\" holds \"" + text + "\", which is not a number; using " +
                       DoubleToString(defaultValue));
  return defaultValue;
}

double PrefsExt::GetDouble(std::string_view key) { return GetDouble(key, 0); }

std::string PrefsExt::DoubleToString(double target) {
  const uint64_t bits = std::bit_cast<uint64_t>(target);
  if (std::isnan(target) && (bits & kPayloadBits) != kPlainNanPayload) {
    // A 52-bit payload needs at most 13 hex digits.
    char digits[20];
    const auto end = std::to_chars(digits, digits + sizeof digits, bits & kPayloadBits, 16).ptr;
    return std::string(bits & kSignBit ? "-" : "") + std::string(kNanPayloadStart) + std::string(digits, end) + ")";
  }
  char text[32];  // the shortest round-trip form of a double is at most 24 characters
  const auto end = std::to_chars(text, text + sizeof text, target).ptr;
  return std::string(text, end);
}

double PrefsExt::StringToDouble(std::string_view target, bool& ok) {
  ok = true;
  if (target.empty()) return 0;
  double value = 0;
  // Only the payload form DoubleToString writes; the general reader would take any "nan(...)".
  if ((target.starts_with('-') ? target.substr(1) : target).starts_with("nan(")) {
    ok = ParseNanWithPayload(target, value);
    return value;
  }
  // Trailing characters and out-of-range values both fail: "1.5abc" stops at the "a", and "1e999"
  // sets `error`.
  const auto [end, error] = std::from_chars(target.data(), target.data() + target.size(), value);
  ok = error == std::errc() && end == target.data() + target.size();
  return ok ? value : 0;
}

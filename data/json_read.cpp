/*
 * Turns JSON values into 32-bit integers, booleans and integer lists without conversion, throwing
 * a library type_error that names the field when a value doesn't fit. Both integer readers go
 * through one range check that returns an empty result, so each caller words its own message. The
 * faults derive from nlohmann's exception, which Within, ReadEach and JsonParser catch to add the
 * place or turn it into a JsonError.
 */
#include "data/json_read.h"

#include <limits>
#include <optional>
#include <string>

namespace {

// Counted in bytes before escaping: a 36-byte string is shown whole, a 37-byte one loses its last
// byte and gains "...".
constexpr std::size_t kPreviewBytes = 36;

std::string Count(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A faulty value as a message shows it: an array or object by its size alone, anything else as
// written, a long string cut short. A huge or deeply nested value is never walked.
std::string Describe(const nlohmann::json& value) {
  // With the default strict handler, dump would throw on a split character and hide the real
  // fault.
  constexpr auto kReplace = nlohmann::json::error_handler_t::replace;  // a cut may split a character
  if (value.is_array()) return "an array of " + Count(value.size(), "entry", "entries");
  if (value.is_object()) return "an object of " + Count(value.size(), "member", "members");
  if (value.is_string() && value.get_ref<const std::string&>().size() > kPreviewBytes) {
    return nlohmann::json(value.get_ref<const std::string&>().substr(0, kPreviewBytes)).dump(-1, ' ', false, kReplace) +
           "...";
  }
  return value.dump(-1, ' ', false, kReplace);
}

[[noreturn]] void Fail(const std::string& message, const nlohmann::json& value) {
  throw nlohmann::json::type_error::create(302, message, &value);
}

[[noreturn]] void Wrong(const nlohmann::json& value, const char* name, const char* wanted) {
  Fail(std::string(name) + " must be " + wanted + ", but is " + Describe(value), value);
}

// Empty for anything but an integer in range; 3.0 is stored as a float, so it is refused too.
std::optional<int32_t> AsInt32(const nlohmann::json& value) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  // Unsigned goes first because is_number_integer is also true for it, and 18446744073709551615
  // read as int64_t would become -1 and pass.
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n >= kMin && n <= kMax) return static_cast<int32_t>(n);
  }
  return std::nullopt;
}

}  // namespace

int32_t ReadInt32(const nlohmann::json& value, const char* name) {
  if (const auto n = AsInt32(value)) return *n;
  Wrong(value, name, "a whole number within 32 bits");
}

bool ReadBool(const nlohmann::json& value, const char* name) {
  if (!value.is_boolean()) Wrong(value, name, "true or false");
  return value.get<bool>();
}

std::vector<int32_t> ReadInt32List(const nlohmann::json& value, const char* name) {
  if (!value.is_array()) Wrong(value, name, "an array of whole numbers");
  std::vector<int32_t> out;
  out.reserve(value.size());
  for (const nlohmann::json& entry : value) {
    const auto n = AsInt32(entry);
    if (!n) {
      // Entries count from 1: in [4, 7, 2.5] two are already stored, so the message names entry 3.
      Fail(std::string(name) + " must be an array of whole numbers within 32 bits, but entry " +
               std::to_string(out.size() + 1) + " is " + Describe(entry),
           value);
    }
    out.push_back(*n);
  }
  return out;
}

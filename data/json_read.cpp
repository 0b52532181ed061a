#include "data/json_read.h"

#include <limits>

namespace {

[[noreturn]] void Wrong(const nlohmann::json& value, const char* name, const char* wanted) {
  std::string shown = value.dump();
  if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
  throw nlohmann::json::type_error::create(302, std::string(name) + " must be " + wanted + ", but is " + shown, &value);
}

}  // namespace

int32_t ReadInt32(const nlohmann::json& value, const char* name) {
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  if (value.is_number_unsigned()) {
    if (value.get<uint64_t>() <= static_cast<uint64_t>(kMax)) return static_cast<int32_t>(value.get<uint64_t>());
  } else if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n >= kMin && n <= kMax) return static_cast<int32_t>(n);
  }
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
    if (!entry.is_number_integer()) Wrong(value, name, "an array of whole numbers");
    out.push_back(ReadInt32(entry, name));
  }
  return out;
}

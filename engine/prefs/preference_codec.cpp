#include "engine/prefs/preference_codec.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::json;

std::optional<int> asInt(const Json& value) {
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // The parser keeps non-negative integers unsigned; each kind is range-checked in its own type.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u <= std::uint64_t(kMax)) return int(u);
  } else if (value.is_number_integer()) {
    const auto s = value.get<std::int64_t>();
    if (s >= kMin && s <= kMax) return int(s);
  }
  return std::nullopt;
}

}  // namespace

std::string encodePreferences(const PreferenceEntries& entries) {
  Json object = Json::object();
  for (const auto& [key, value] : entries)
    std::visit([&, &k = key](const auto& v) { object[k] = v; }, value);
  // Invalid UTF-8 in a string entry becomes U+FFFD instead of throwing: a flush never fails
  // because of what the game put in a string. Compact, so a large store stays within what the
  // file reader takes.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<PreferenceEntries> decodePreferences(std::string_view bytes) {
  const Json object = Json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return std::nullopt;  // also covers text that is not JSON at all
  PreferenceEntries entries;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) {
      entries.emplace(key, value.get<std::string>());
    } else if (const auto number = asInt(value)) {
      entries.emplace(key, *number);
    } else {
      return std::nullopt;
    }
  }
  return entries;
}

}  // namespace engine

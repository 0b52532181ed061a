#include "engine/prefs/preference_codec.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/json_nesting.h"
#include "engine/json_text.h"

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

// What an entry that is neither kind holds, by its type alone.
const char* kindOf(const Json& value) {
  if (value.is_number()) return "a number that is no 32-bit integer";
  if (value.is_boolean()) return "a boolean";
  if (value.is_null()) return "null";
  if (value.is_array()) return "an array";
  return "an object";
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

DecodedPreferences decodePreferences(std::string_view bytes) {
  if (const auto deep = jsonNestedTooDeep(bytes))
    return {std::nullopt, jsonNestingProblem() + " at byte " + std::to_string(*deep)};
  // Our writer never repeats a key: a repeated one is damage, and its first copy is the one read.
  std::set<std::string> seen;
  std::vector<std::string> repeated;
  const Json::parser_callback_t firstCopyOnly = [&](int depth, Json::parse_event_t event, Json& parsed) {
    if (depth != 1 || event != Json::parse_event_t::key) return true;
    const std::string& key = parsed.get_ref<const std::string&>();
    if (seen.insert(key).second) return true;
    if (std::find(repeated.begin(), repeated.end(), key) == repeated.end()) repeated.push_back(key);
    return false;
  };
  Json object;
  try {
    object = parseJsonText(bytes, firstCopyOnly);
  } catch (const Json::parse_error& e) {
    return {std::nullopt, "not JSON: it goes wrong at byte " + std::to_string(e.byte)};
  }
  if (!object.is_object()) return {std::nullopt, std::string("not a JSON object but ") + object.type_name()};
  DecodedPreferences decoded{PreferenceEntries{}, {}};
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) {
      decoded.entries->emplace(key, value.get<std::string>());
    } else if (const auto number = asInt(value)) {
      decoded.entries->emplace(key, *number);
    } else {
      decoded.problem += (decoded.problem.empty() ? "" : ", ") + Json(key).dump() + " holds " + kindOf(value);
    }
  }
  if (!decoded.problem.empty()) decoded.problem = "entries neither an integer nor a string: " + decoded.problem;
  if (!repeated.empty()) {
    std::string keys;
    for (const std::string& key : repeated) keys += (keys.empty() ? "" : ", ") + Json(key).dump();
    decoded.problem += std::string(decoded.problem.empty() ? "" : "; ") + "keys given more than once, their first copy read: " + keys;
  }
  return decoded;
}

}  // namespace engine

#pragma once
// Small readers shared by the content files' records and the saved record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "data/json_parser.h"

// A JSON array of three numbers; the content files write every point and size so.
inline glm::vec3 ReadVec3(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 3) {
    throw nlohmann::json::type_error::create(302, "a point must be an array of three numbers", &j);
  }
  return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

// Strict readers: the library would turn 2.5 or true into an integer, and a huge number into an
// out-of-range cast; here anything but a whole number within 32 bits, or a real boolean, is a
// shape fault naming `name`.
int32_t ReadInt32(const nlohmann::json& value, const char* name);
bool ReadBool(const nlohmann::json& value, const char* name);
std::vector<int32_t> ReadInt32List(const nlohmann::json& value, const char* name);

// Reads the array under `key` entry by entry, so that a fault names the entry it is in.
template <class T>
std::vector<T> ReadEach(const nlohmann::json& j, const char* key, const std::string& entryName) {
  const nlohmann::json& array = j.at(key);
  if (!array.is_array()) {
    throw nlohmann::json::type_error::create(302, std::string(key) + " must be an array", &array);
  }
  std::vector<T> out;
  out.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    try {
      out.push_back(array[i].get<T>());
    } catch (const nlohmann::json::exception& e) {
      throw nlohmann::json::other_error::create(
          501, std::string(key) + " entry " + std::to_string(i) + " (" + entryName + "): " + json_detail::Reason(e),
          &array);
    }
  }
  return out;
}

// Where a nested record sits: "day 4", "phase2", "line 1". Built into text only on a fault.
struct JsonPlace {
  const char* name;
  std::size_t number = 0;  // 0: the name alone
  std::string Text() const { return number ? std::string(name) + " " + std::to_string(number) : std::string(name); }
};

namespace json_detail {
inline constexpr int kWithinId = 599;  // marks a fault already placed by Within
}

// Runs `read`; a shape fault inside it is reported as lying at `place`, and nested calls name
// the whole path: "day 4, phase2, line 1: type must be number, but is string".
template <class Read>
void Within(const nlohmann::json& j, JsonPlace place, Read&& read) {
  try {
    read();
  } catch (const nlohmann::json::exception& e) {
    const char* join = e.id == json_detail::kWithinId ? ", " : ": ";
    throw nlohmann::json::other_error::create(json_detail::kWithinId, place.Text() + join + json_detail::Reason(e), &j);
  }
}

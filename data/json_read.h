#pragma once
// Small readers shared by the content files' records.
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


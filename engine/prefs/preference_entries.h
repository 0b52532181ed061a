#pragma once
// What the preference store holds: each key maps to exactly one integer or one string.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, std::string>;

// Ordered by key, so the stored form and every listing come out the same way each time.
using PreferenceEntries = std::map<std::string, PreferenceValue, std::less<>>;

}  // namespace engine

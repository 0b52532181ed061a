#pragma once
// The stored form of the preference entries: one JSON object mapping each key to a number
// (integer entry) or a string (string entry), keys in order, written compactly on one line.
// Files written indented by earlier versions read the same.
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_entries.h"

namespace engine {

std::string encodePreferences(const PreferenceEntries& entries);

// nullopt unless the bytes are exactly such an object: any other value (a fraction, a boolean,
// an integer beyond 32 bits, a nested object) means the bytes did not come from us intact.
std::optional<PreferenceEntries> decodePreferences(std::string_view bytes);

}  // namespace engine

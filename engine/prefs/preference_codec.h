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

struct DecodedPreferences {
  // Every entry that holds an integer within 32 bits or a string; nullopt when the bytes are no
  // JSON object at all (not JSON, another kind of value, nested too deep).
  std::optional<PreferenceEntries> entries;
  // Why nothing, or not everything, was read: the entries left out are named with what they
  // hold (a fraction, a boolean, ...). Empty when every entry was read. Either way the bytes did
  // not come from us intact.
  std::string problem;
};

DecodedPreferences decodePreferences(std::string_view bytes);

}  // namespace engine

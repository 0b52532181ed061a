#pragma once
// A boolean in the preference store, which holds integers and strings only: an integer entry,
// 1 for true and 0 for false. Only a stored 1 reads as true; anything else found under the key
// (2, -1, a string) reads as false.
#include <string_view>

#include "engine/prefs/preferences.h"

namespace engine {

void writeBool(Preferences& prefs, std::string_view key, bool value);
// `fallback` only when the key is missing.
bool readBool(const Preferences& prefs, std::string_view key, bool fallback = false);

}  // namespace engine

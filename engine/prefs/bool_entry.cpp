/*
 * Stores booleans as integer entries; contains() tells a missing key, which gives the fallback,
 * from a stored 0.
 */
#include "engine/prefs/bool_entry.h"

namespace engine {

void writeBool(Preferences& prefs, std::string_view key, bool value) { prefs.writeInt(key, value ? 1 : 0); }

bool readBool(const Preferences& prefs, std::string_view key, bool fallback) {
  return prefs.contains(key) ? prefs.readInt(key, 0) == 1 : fallback;
}

}  // namespace engine

// The preference file's contents on any bytes: decoded alone, and loaded by the store as at a
// start. What decodes encodes and decodes again to the same entries; damaged contents are kept
// as a copy and replaced by what could be read, and sound contents are not written at all.
#include <memory>
#include <string_view>

#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"
#include "engine/prefs/preferences.h"
#include "fuzz/check.h"
#include "fuzz/one_input.h"

namespace {

void checkRoundTrip(const engine::PreferenceEntries& entries) {
  const std::string encoded = engine::encodePreferences(entries);
  const engine::DecodedPreferences again = engine::decodePreferences(encoded);
  fuzz::check(again.entries.has_value() && again.problem.empty(), "encoded entries decode without a problem");
  fuzz::check(again.entries && *again.entries == entries, "encoded entries decode as the same entries");
  fuzz::check(again.entries && engine::encodePreferences(*again.entries) == encoded, "the encoding is stable");
}

void checkLoad(std::string_view bytes, const engine::DecodedPreferences& decoded) {
  auto owned = std::make_unique<engine::MemoryPreferenceStorage>(std::string(bytes));
  const engine::MemoryPreferenceStorage& storage = *owned;
  const engine::Preferences prefs(std::move(owned));
  fuzz::check(prefs.entries() == decoded.entries.value_or(engine::PreferenceEntries{}),
              "the store loads what the contents decode to");
  fuzz::check(!prefs.savingDisabled(), "contents of any kind leave saving on");
  if (decoded.problem.empty()) {
    fuzz::check(storage.writeCount() == 0 && storage.keptCopies().empty(), "sound contents are left as they are");
    return;
  }
  fuzz::check(storage.keptCopies().size() == 1 && storage.keptCopies().front() == bytes,
              "damaged contents are kept as one copy");
  fuzz::check(storage.bytes() == engine::encodePreferences(prefs.entries()),
              "damaged contents are replaced by what could be read");
}

}  // namespace

void fuzz::testOne(std::string_view bytes) {
  const engine::DecodedPreferences decoded = engine::decodePreferences(bytes);
  fuzz::check(decoded.entries || !decoded.problem.empty(), "contents that give no entries say why");
  if (decoded.entries) checkRoundTrip(*decoded.entries);
  checkLoad(bytes, decoded);
}

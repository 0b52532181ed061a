// The player's saved record on any text: read alone, and loaded from the preference store as the
// game loads it. A record it reads writes back and reads again unchanged and without faults; a
// record it cannot take whole is kept aside under the damaged-record key, never lost.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/prefs/preference_service.h"
#include "fuzz/check.h"

namespace {

// One engine for the whole run: the record reaches the store through the running engine, and
// each input starts from an empty store.
engine::Engine& theEngine() {
  static engine::Engine* made = new engine::Engine();  // lives until the process ends
  return *made;
}

void checkRoundTrip(const UserData& record) {
  const std::string json = record.ToJson();
  const UserDataRead again = UserData::FromJson(json);
  fuzz::check(again.record.has_value() && again.faults.empty() && again.error.empty(),
              "the stored form of a record reads whole");
  fuzz::check(again.record && *again.record == record, "the stored form reads back as the same record");
  fuzz::check(again.record && again.record->ToJson() == json, "the stored form is stable");
}

void checkLoad(std::string_view text, const UserDataRead& read) {
  engine::Preferences& prefs = engine::preferences();
  prefs.clear();
  prefs.writeString(UserData::kKey, text);
  const UserData loaded = UserData::Load();
  const bool whole = read.record && read.faults.empty();
  if (text.empty() || whole) {
    fuzz::check(loaded == (read.record ? *read.record : UserData{}), "a whole record loads as it reads");
    fuzz::check(!prefs.contains(UserData::kDamagedKey), "a whole record is not kept aside");
    return;
  }
  fuzz::check(loaded == (read.record ? *read.record : UserData{}), "a damaged record loads what could be read");
  fuzz::check(prefs.readString(UserData::kDamagedKey) == text, "a damaged record's text is kept aside");
  fuzz::check(prefs.contains(UserData::kKey) == read.record.has_value(), "only text that is no record leaves its entry");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::quietLog();
  theEngine();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietLog();
  const std::string_view text = fuzz::text(data, size);
  const UserDataRead read = UserData::FromJson(text);
  fuzz::check(read.record.has_value() == read.error.empty(), "either a record or why there is none");
  if (read.record) checkRoundTrip(*read.record);
  checkLoad(text, read);
  return 0;
}

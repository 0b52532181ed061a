// The player's saved record on any text: read alone, and loaded from the preference store as the
// game loads it. A record it reads writes back and reads again unchanged and without faults; a
// record it cannot take whole is kept aside under the damaged-record key, never lost.
#include <memory>
#include <string_view>

#include "data/user_data.h"
#include "engine/engine.h"
#include "engine/prefs/preference_service.h"
#include "fuzz/check.h"
#include "fuzz/one_input.h"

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
  engine::Preferences& prefs = theEngine().service<engine::PreferenceService>().prefs();
  prefs.clear();
  prefs.writeString(UserData::kKey, text);
  const UserData loaded = UserData::Load();
  fuzz::check(loaded == read.record.value_or(UserData{}), "the record loads as it reads, or as the defaults");
  if (text.empty() || (read.record && read.faults.empty())) {
    fuzz::check(!prefs.contains(UserData::kDamagedKey), "a whole record is not kept aside");
    return;
  }
  fuzz::check(prefs.readString(UserData::kDamagedKey) == text, "a damaged record's text is kept aside");
  fuzz::check(prefs.contains(UserData::kKey) == read.record.has_value(), "only text that is no record leaves its entry");
}

}  // namespace

void fuzz::testOne(std::string_view text) {
  const UserDataRead read = UserData::FromJson(text);
  fuzz::check(read.record.has_value() == read.error.empty(), "either a record or why there is none");
  if (read.record) checkRoundTrip(*read.record);
  checkLoad(text, read);
}

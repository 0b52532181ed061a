#pragma once
// What preference bytes hold, read the way tests check a stored state: the saved record and the
// integer entries beside it (skin ownership).
//   const StoredPrefs stored = ReadStoredPrefs(storage.bytes());
//   EXPECT_EQ(stored.record->money, 250);
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "data/user_data.h"
#include "engine/prefs/preference_codec.h"

struct StoredPrefs {
  bool decodes = false;            // the bytes decode as a preference file (no bytes: a first start)
  std::optional<UserData> record;  // the record under "_data", when there is one that reads whole
  std::string problem;             // why the record is not whole, when it is there but is not
  engine::PreferenceEntries entries;

  // The integer entry under `key`, if there is one.
  std::optional<int32_t> integer(const std::string& key) const {
    const auto it = entries.find(key);
    if (it == entries.end() || !std::holds_alternative<int32_t>(it->second)) return std::nullopt;
    return std::get<int32_t>(it->second);
  }
};

inline StoredPrefs ReadStoredPrefs(const std::optional<std::string>& bytes) {
  StoredPrefs stored;
  if (!bytes || bytes->empty()) {
    stored.decodes = true;
    return stored;
  }
  auto decoded = engine::decodePreferences(*bytes);
  if (!decoded.entries) {
    stored.problem = "the preferences do not decode";
    return stored;
  }
  stored.decodes = true;
  stored.entries = std::move(*decoded.entries);
  const auto found = stored.entries.find(UserData::kKey);
  if (found == stored.entries.end()) return stored;
  if (!std::holds_alternative<std::string>(found->second)) {
    stored.problem = "the record is not text";
    return stored;
  }
  const UserDataRead read = UserData::FromJson(std::get<std::string>(found->second));
  if (read.record && read.faults.empty())
    stored.record = read.record;
  else
    stored.problem = "the record does not load: " + (read.record ? read.faults.front() : read.error);
  return stored;
}

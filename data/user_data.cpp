#include "data/user_data.h"

#include <algorithm>
#include <limits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/const.h"
#include "core/debug_log.h"
#include "data/json_parser.h"
#include "data/json_read.h"
#include "data/stage_data.h"
#include "engine/prefs/preference_service.h"

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// What a stored number outside its member's range becomes.
enum class OutOfRange {
  Clamp,    // the nearest value within it
  Default,  // the member's default
};

// The record's members by name, in field order: the stored text and reading both follow this
// table. A number is taken only within [low, high]; what the game never writes (a count below 0,
// a day 0, a sixth order of a day) would leave it unplayable.
struct Field {
  const char* name;
  std::variant<bool UserData::*, int32_t UserData::*> member;
  int32_t low = 0, high = kMax;
  OutOfRange fix = OutOfRange::Clamp;
  bool onlyWhileSet = false;  // left out of the stored text at its default
};

const Field kFields[] = {
    {"sound", &UserData::sound},
    {"vibrate", &UserData::vibrate},
    {"BGM", &UserData::BGM},
    {"tutorial", &UserData::tutorial},
    {"skinUsed", &UserData::skinUsed, 0, kMax, OutOfRange::Default},
    {"skinUsedBox", &UserData::skinUsedBox, 0, kMax, OutOfRange::Default},
    {"level", &UserData::level, 1, Const::TOTAL_LEVEL},
    {"currLevel", &UserData::currLevel, 1},
    {"money", &UserData::money},
    {"totalSkin", &UserData::totalSkin},
    {"totalSkinBox", &UserData::totalSkinBox},
    // Out of range, the day's progress is unknown: the day starts again, no order counted unplayed.
    {"lastOrder", &UserData::lastOrder, 0, kOrdersPerDay, OutOfRange::Default},
    {"totalItem", &UserData::totalItem},
    {"itemMatch", &UserData::itemMatch},
    {"totalEarning", &UserData::totalEarning},
    {"tutorCount", &UserData::tutorCount},
    {"pendingReward", &UserData::pendingReward},
    // An order packed but not counted yet, and a day result left unanswered: stored only while set.
    {"packedReward", &UserData::packedReward, 0, kMax, OutOfRange::Clamp, true},
    {"packedLines", &UserData::packedLines, 0, kMax, OutOfRange::Clamp, true},
    {"packedMatched", &UserData::packedMatched, 0, kMax, OutOfRange::Clamp, true},
    {"dayPassed", &UserData::dayPassed, 0, kMax, OutOfRange::Clamp, true},
};

// Brings a number read for `field` within its range; says what it was and what it takes, or
// nothing when it was within.
std::optional<std::string> KeepInRange(const Field& field, int32_t& value) {
  if (value >= field.low && value <= field.high) return std::nullopt;
  const int32_t was = value;
  value = field.fix == OutOfRange::Clamp ? std::clamp(value, field.low, field.high)
                                         : UserData{}.*std::get<int32_t UserData::*>(field.member);
  return std::string(field.name) + " is " + std::to_string(was) + (was < field.low ? ", below " + std::to_string(field.low)
                                                                                   : ", above " + std::to_string(field.high)) +
         ": takes " + std::to_string(value);
}

bool ReadMember(const nlohmann::json& value, const char* name, bool) { return ReadBool(value, name); }
int32_t ReadMember(const nlohmann::json& value, const char* name, int32_t) { return ReadInt32(value, name); }

// The text under "_data"; an integer entry there is not ours either, so it is handed on as its
// decimal text to be judged (and kept) like any other damaged record.
std::optional<std::string> StoredText(const engine::Preferences& prefs) {
  const auto it = prefs.entries().find(UserData::kKey);
  if (it == prefs.entries().end()) return std::nullopt;
  if (const int* number = std::get_if<int>(&it->second)) return std::to_string(*number);
  return std::get<std::string>(it->second);
}

// Keeps a damaged record's text under the first damaged-record key that is free or holds this
// very text already (a restart before the next save finds the same text again). Returns the key.
std::string KeepAside(engine::Preferences& prefs, const std::string& text) {
  std::string key = UserData::kDamagedKey;
  for (int n = 2; prefs.contains(key) && prefs.readString(key) != text; ++n) {
    key = UserData::kDamagedKey + "." + std::to_string(n);
  }
  prefs.writeString(key, text);
  return key;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

// The record read member by member: one that cannot be read keeps its default and is named.
struct MemberwiseRecord {
  UserData record;
  std::vector<std::string> faults;

  friend void from_json(const nlohmann::json& j, MemberwiseRecord& read) {
    if (!j.is_object()) {
      throw nlohmann::json::type_error::create(302, std::string("the record must be an object, but is ") + j.type_name(), &j);
    }
    for (const Field& field : kFields) {
      const auto it = j.find(field.name);
      if (it == j.end()) continue;  // keeps the default
      try {
        std::visit([&](auto member) { read.record.*member = ReadMember(*it, field.name, read.record.*member); }, field.member);
      } catch (const nlohmann::json::exception& e) {
        read.faults.push_back(json_detail::Reason(e));
        continue;
      }
      if (auto* number = std::get_if<int32_t UserData::*>(&field.member))
        if (auto fault = KeepInRange(field, read.record.**number)) read.faults.push_back(std::move(*fault));
    }
  }
};

}  // namespace

void to_json(nlohmann::ordered_json& j, const UserData& record) {
  j = nlohmann::ordered_json::object();
  static const UserData defaults;
  for (const Field& field : kFields) {
    std::visit(
        [&](auto member) {
          if (!field.onlyWhileSet || record.*member != defaults.*member) j[field.name] = record.*member;
        },
        field.member);
  }
}

int32_t ClampCount(int64_t count) {
  return static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max()));
}

std::string UserData::ToJson() const { return nlohmann::ordered_json(*this).dump(); }

UserDataRead UserData::FromJson(std::string_view text) {
  JsonResult<MemberwiseRecord> parsed = JsonParser::TryParse<MemberwiseRecord>(text);
  if (!parsed) return {std::nullopt, std::move(parsed.error.message), {}};
  return {parsed.value->record, {}, std::move(parsed.value->faults)};
}

void UserData::Save() const {
  engine::Preferences& prefs = engine::preferences();
  prefs.writeString(kKey, ToJson());
  prefs.flush();  // a failed write is logged by the store, which tries again on its next flush
}

UserData UserData::Load(std::optional<int32_t> carts) {
  engine::Preferences& prefs = engine::preferences();
  const std::optional<std::string> text = StoredText(prefs);
  if (!text || text->empty()) return {};
  UserDataRead read = FromJson(*text);
  if (read.record && carts && read.record->skinUsed >= *carts) {
    read.faults.push_back("skinUsed is " + std::to_string(read.record->skinUsed) + ", beyond the " +
                          std::to_string(*carts) + " carts: takes " + std::to_string(UserData{}.skinUsed));
    read.record->skinUsed = UserData{}.skinUsed;
  }
  if (read.record && read.faults.empty()) return *read.record;
  const std::string kept = KeepAside(prefs, *text);
  const std::string damaged = "UserData: the saved record \"" + kKey + "\" is damaged (";
  if (!read.record) {
    prefs.erase(kKey);
    DebugLog::LogError(damaged + read.error + "); kept its text under \"" + kept + "\" and starting from the default record");
    return {};
  }
  // The text stays under "_data" too, until the next save replaces it with the whole record.
  DebugLog::LogError(damaged + Joined(read.faults) + "); kept its text under \"" + kept +
                     "\"; those members take their defaults or the values said, the others are loaded");
  return *read.record;
}

#include "data/user_data.h"

#include <algorithm>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

#include "core/debug_log.h"
#include "data/json_parser.h"
#include "data/json_read.h"
#include "engine/prefs/preference_service.h"

namespace {

// The record's members by name, in field order: the stored text and reading both follow this table.
struct Field {
  const char* name;
  std::variant<bool UserData::*, int32_t UserData::*> member;
};

const Field kFields[] = {
    {"sound", &UserData::sound},
    {"vibrate", &UserData::vibrate},
    {"BGM", &UserData::BGM},
    {"tutorial", &UserData::tutorial},
    {"skinUsed", &UserData::skinUsed},
    {"skinUsedBox", &UserData::skinUsedBox},
    {"level", &UserData::level},
    {"currLevel", &UserData::currLevel},
    {"money", &UserData::money},
    {"totalSkin", &UserData::totalSkin},
    {"totalSkinBox", &UserData::totalSkinBox},
    {"lastOrder", &UserData::lastOrder},
    {"totalItem", &UserData::totalItem},
    {"itemMatch", &UserData::itemMatch},
    {"totalEarning", &UserData::totalEarning},
    {"tutorCount", &UserData::tutorCount},
};

bool Read(const nlohmann::json& value, const char* name, bool) { return ReadBool(value, name); }
int32_t Read(const nlohmann::json& value, const char* name, int32_t) { return ReadInt32(value, name); }

// The text under "_data"; an integer entry there is not ours either, so it is handed on as its
// decimal text to be judged (and kept) like any other damaged record.
std::optional<std::string> StoredText(const engine::Preferences& prefs) {
  const auto it = prefs.entries().find(UserData::kKey);
  if (it == prefs.entries().end()) return std::nullopt;
  if (const int* number = std::get_if<int>(&it->second)) return std::to_string(*number);
  return std::get<std::string>(it->second);
}

// Moves a damaged record out of "_data" to the first damaged-record key that is free or holds
// this very text already (a restart before the next save finds the same text again). Returns the key.
std::string SetAside(engine::Preferences& prefs, const std::string& text) {
  std::string key = UserData::kDamagedKey;
  for (int n = 2; prefs.contains(key) && prefs.readString(key) != text; ++n) {
    key = UserData::kDamagedKey + "." + std::to_string(n);
  }
  prefs.writeString(key, text);
  prefs.erase(UserData::kKey);
  return key;
}

}  // namespace

void to_json(nlohmann::ordered_json& j, const UserData& record) {
  j = nlohmann::ordered_json::object();
  for (const Field& field : kFields) {
    std::visit([&](auto member) { j[field.name] = record.*member; }, field.member);
  }
}

void from_json(const nlohmann::json& j, UserData& record) {
  if (!j.is_object()) {
    throw nlohmann::json::type_error::create(302, std::string("the record must be an object, but is ") + j.type_name(), &j);
  }
  for (const Field& field : kFields) {
    const auto it = j.find(field.name);
    if (it == j.end()) continue;  // keeps the present value
    std::visit([&](auto member) { record.*member = Read(*it, field.name, record.*member); }, field.member);
  }
}

int32_t ClampCount(int64_t count) {
  return static_cast<int32_t>(std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max()));
}

std::string UserData::ToJson() const { return nlohmann::ordered_json(*this).dump(); }

JsonResult<UserData> UserData::FromJson(std::string_view text) { return JsonParser::TryParse<UserData>(text); }

void UserData::Save() const {
  engine::Preferences& prefs = engine::preferences();
  prefs.writeString(kKey, ToJson());
  prefs.flush();  // a failed write is logged by the store, which tries again on its next flush
}

UserData UserData::Load() {
  engine::Preferences& prefs = engine::preferences();
  const std::optional<std::string> text = StoredText(prefs);
  if (!text || text->empty()) return {};
  JsonResult<UserData> parsed = FromJson(*text);
  if (parsed) return *parsed.value;
  const std::string kept = SetAside(prefs, *text);
  DebugLog::LogError("UserData: the saved record \"" + kKey + "\" is damaged (" + parsed.error.message +
                     "); kept its text under \"" + kept + "\" and starting from the default record");
  return {};
}

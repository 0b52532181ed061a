#pragma once
// The player's saved record: progress, settings and day counters, kept as one compact JSON
// object under the preference entry "_data", members in field order.
//
// A record that cannot be understood (not JSON, not an object, a member of the wrong type) is
// never fatal and never thrown away: Load logs an error, moves the text to "_data.damaged" (or
// "_data.damaged.2", ... when that holds another damaged text already) and gives the defaults.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

template <class T>
struct JsonResult;

struct UserData {
  static inline const std::string kKey = "_data";
  static inline const std::string kDamagedKey = "_data.damaged";

  bool sound = true;
  bool vibrate = true;
  bool BGM = true;
  bool tutorial = true;  // kept; nothing reads it
  int32_t skinUsed = 0;
  int32_t skinUsedBox = 0;  // kept; the shop sells cart skins only
  int32_t level = 1;        // the stage-file day in use, from 1
  int32_t currLevel = 1;    // the player's day number; no upper bound
  int32_t money = 100;
  int32_t totalSkin = 0;
  int32_t totalSkinBox = 0;
  int32_t lastOrder = 0;  // orders of the day completed, 0 to 4
  int32_t totalItem = 0;  // day total of lines handed in
  int32_t itemMatch = 0;  // day total of lines handed in complete and correct
  int32_t totalEarning = 0;
  int32_t tutorCount = 0;  // orders won so far

  bool operator==(const UserData&) const = default;

  // Stores the record under "_data" and flushes the preference store to storage at once.
  void Save() const;
  // The stored record; the defaults when there is none (nothing is written then) or it is damaged.
  // A member missing from the stored text keeps its default.
  static UserData Load();

  // The stored form: compact, members in field order.
  std::string ToJson() const;
  // The record the text holds, or why it holds none (with the place, when it is not JSON).
  static JsonResult<UserData> FromJson(std::string_view text);
};

void to_json(nlohmann::ordered_json& j, const UserData& record);
// Starts from the record's present values, so a member missing from `j` keeps its value.
void from_json(const nlohmann::json& j, UserData& record);

// A count of coins, days or orders as the record holds it: from 0 up to the largest value it can
// store. Sums of counts go through this, so they saturate instead of wrapping around.
int32_t ClampCount(int64_t count);

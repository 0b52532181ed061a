#pragma once
// The player's saved record: progress, settings and day counters, kept as one compact JSON
// object under the preference entry "_data", members in field order.
//
// A damaged record is never fatal and never thrown away: Load logs an error naming what is wrong
// and keeps the text under "_data.damaged" (or "_data.damaged.2", ... when that holds another
// damaged text already). Text that is no record at all (not JSON, not an object) leaves "_data"
// and gives the defaults; in an object, a member of the wrong type takes its default, a number
// out of its member's range is brought within it, and the other members load.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

struct UserDataRead;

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
  // Coins owed for won orders whose coin flight has not landed yet; paid at the next start.
  int32_t pendingReward = 0;
  // An order packed but not yet counted: its reward (0: none), its lines and complete lines. The
  // next start counts and pays it as the win screen would. Stored only while set.
  int32_t packedReward = 0;
  int32_t packedLines = 0;
  int32_t packedMatched = 0;
  // The day's result was shown offering Continue and the player has not answered: the next start
  // moves on to the next day as Continue would. Stored only while set.
  bool dayPassed = false;

  bool operator==(const UserData&) const = default;

  // Stores the record under "_data" and flushes the preference store to storage at once.
  void Save() const;
  // The stored record; the defaults when there is none (nothing is written then) or it is damaged.
  // A member missing from the stored text keeps its default. Given the number of `carts`, a
  // selected cart beyond them is damage too and takes cart 0. (Whether the player owns the cart
  // is the shop's to judge, by its unlock order.)
  static UserData Load(std::optional<int32_t> carts = std::nullopt);

  // The stored form: compact, members in field order; the members marked "stored only while
  // set" are left out at their defaults, so a record without them reads the same in every build.
  std::string ToJson() const;
  // The record the text holds; a member missing from the text keeps its default.
  static UserDataRead FromJson(std::string_view text);
};

struct UserDataRead {
  std::optional<UserData> record;   // whenever the text is a JSON object
  std::string error;                // why there is none (with the place, when it is not JSON)
  std::vector<std::string> faults;  // each member that took its default instead, and why
};

void to_json(nlohmann::ordered_json& j, const UserData& record);

// A count of coins, days or orders as the record holds it: from 0 up to the largest value it can
// store. Sums of counts go through this, so they saturate instead of wrapping around.
int32_t ClampCount(int64_t count);

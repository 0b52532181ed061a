// The saved record: its stored form, defaults on a first start, members missing from an older
// record, and damaged records that must neither crash the game nor be thrown away.
#include <string>

#include <gtest/gtest.h>

#include "data/json_parser.h"
#include "data/user_data.h"
#include "tests/data/case_name.h"
#include "tests/save/fixture.h"

namespace {

// The exact text of a default record: member order, spacing and values all count. The tests below
// compare against it and build on it, so a member that is always stored has to be added here as
// well.
constexpr const char* kFreshRecord =
    R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":0,"skinUsedBox":0,"level":1,)"
    R"("currLevel":1,"money":100,"totalSkin":0,"totalSkinBox":0,"lastOrder":0,"totalItem":0,"itemMatch":0,)"
    R"("totalEarning":0,"tutorCount":0,"pendingReward":0})";

using UserDataTest = SaveTest;

TEST_F(UserDataTest, FirstStartGivesTheDefaultsAndWritesNothing) {
  const UserData record = UserData::Load();
  EXPECT_TRUE(record.sound && record.vibrate && record.BGM && record.tutorial);
  EXPECT_EQ(record.level, 1);
  EXPECT_EQ(record.currLevel, 1);
  EXPECT_EQ(record.money, 100);
  EXPECT_EQ(record, UserData{});
  // Loading must not store the defaults it returns; the store stays as empty as it was.
  EXPECT_TRUE(prefs().entries().empty());
  EXPECT_EQ(storage->writeCount(), 0);
}

TEST_F(UserDataTest, EmptyTextCountsAsNoRecord) {
  // An entry that exists but is empty is treated like an absent one, so there is no error line and
  // no text set aside.
  prefs().writeString(UserData::kKey, "");
  EXPECT_EQ(UserData::Load(), UserData{});
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(prefs().contains(UserData::kDamagedKey));
}

TEST_F(UserDataTest, StoredFormIsCompactWithMembersInFieldOrder) {
  EXPECT_EQ(UserData{}.ToJson(), kFreshRecord);
  UserData record;
  record.sound = false;
  record.currLevel = 51;
  // Negative money is written as it stands: ranges are applied when a record is loaded, not when
  // it is turned into text.
  record.money = -7;
  record.tutorCount = 2147483647;
  EXPECT_EQ(record.ToJson(),
            R"({"sound":false,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":0,"skinUsedBox":0,"level":1,)"
            R"("currLevel":51,"money":-7,"totalSkin":0,"totalSkinBox":0,"lastOrder":0,"totalItem":0,"itemMatch":0,)"
            R"("totalEarning":0,"tutorCount":2147483647,"pendingReward":0})");
}

// The members of a packed order and of an unanswered day result are stored only while set, so a
// record without them is the same text for every build, and one with them still loads in a
// build that does not know them (unknown members are passed over).
TEST_F(UserDataTest, MembersStoredOnlyWhileSetAppearWhenSetAndReadBack) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas below capture nothing.
    void (*set)(UserData&);
    const char* tail;  // what follows "pendingReward":0
  };
  const Case cases[] = {
      {"a packed order", [](UserData& r) { r.packedReward = 150; r.packedLines = 2; r.packedMatched = 2; },
       R"(,"packedReward":150,"packedLines":2,"packedMatched":2})"},
      {"a day result offering Continue", [](UserData& r) { r.dayPassed = true; }, R"(,"dayPassed":true})"},
      {"only some set", [](UserData& r) { r.packedReward = 50; }, R"(,"packedReward":50})"},
  };
  const std::string fresh = kFreshRecord;
  // Each tail starts with a comma and brings its own closing brace, so head plus tail is a whole
  // record with the optional members last. The case with only packedReward shows that each member
  // is left out by its own value, not as a group.
  const std::string head = fresh.substr(0, fresh.size() - 1);  // without the closing brace
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData record;
    c.set(record);
    EXPECT_EQ(record.ToJson(), head + c.tail);
    const UserDataRead read = UserData::FromJson(record.ToJson());
    // Checked before the record is dereferenced below.
    ASSERT_TRUE(read.record);
    // A record can load and still have faults, so the list is checked as well.
    EXPECT_TRUE(read.faults.empty());
    EXPECT_EQ(*read.record, record);
  }
}

TEST_F(UserDataTest, SaveStoresAndFlushesAndLoadReadsItBack) {
  UserData record;
  record.money = 250;
  record.lastOrder = 3;
  record.vibrate = false;
  record.Save();
  // Two places are checked: the live entry here, then the bytes that reached storage.
  EXPECT_EQ(prefs().readString(UserData::kKey), record.ToJson());
  EXPECT_EQ(storage->writeCount(), 1);
  ASSERT_TRUE(storage->bytes().has_value());
  // The record is a string inside the store's own text, so its quotes are escaped there and the
  // search text needs the backslashes.
  EXPECT_NE(storage->bytes()->find(R"(\"money\":250)"), std::string::npos) << *storage->bytes();
  EXPECT_EQ(UserData::Load(), record);
}

struct MissingCase {
  const char* name;
  const char* stored;
  // The whole record is compared, so a member that wrongly left its default is caught even when
  // the case does not name it.
  UserData expected;
};

// Starts from the defaults, so a case names only the members that differ from them.
UserData With(void (*change)(UserData&)) {
  UserData record;
  change(record);
  return record;
}

class MissingMembers : public SaveTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingMembers, KeepTheirDefaults) {
  prefs().writeString(UserData::kKey, GetParam().stored);
  EXPECT_EQ(UserData::Load(), GetParam().expected);
  // A missing member is normal for an older record and must not be logged as damage.
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// Besides absent members, the cases cover things that must not disturb loading: unknown members,
// even nested ones, another order, and white space around the record.
const MissingCase kMissingCases[] = {
    {"NoTutorCount",
     R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":2,"skinUsedBox":0,"level":4,"currLevel":4,"money":90,"totalSkin":1,"totalSkinBox":0,"lastOrder":1,"totalItem":3,"itemMatch":2,"totalEarning":150})",
     With([](UserData& r) { r.skinUsed = 2; r.level = 4; r.currLevel = 4; r.money = 90; r.totalSkin = 1; r.lastOrder = 1;
                             r.totalItem = 3; r.itemMatch = 2; r.totalEarning = 150; })},
    {"NoMoney", R"({"sound":false,"level":7,"tutorCount":5,"pendingReward":0})",
     With([](UserData& r) { r.sound = false; r.level = 7; r.tutorCount = 5; })},
    {"EmptyObject", "{}", UserData{}},
    {"UnknownMembersAreIgnored", R"({"money":5,"gems":12,"extra":{"a":[1]}})", With([](UserData& r) { r.money = 5; })},
    {"MembersInAnyOrder", R"({"tutorCount":1,"sound":false})", With([](UserData& r) { r.tutorCount = 1; r.sound = false; })},
    {"WhiteSpaceAround", " {\n \"money\" : 3 }\n", With([](UserData& r) { r.money = 3; })},
};

INSTANTIATE_TEST_SUITE_P(Load, MissingMembers, ::testing::ValuesIn(kMissingCases), CaseName());

// --- damaged records ----------------------------------------------------------------------------

struct DamagedCase {
  const char* name;
  // A std::string and not a literal pointer, because some cases build very long texts when the
  // program runs.
  std::string stored;
  std::string reason;  // expected in the error line
  // GoogleTest prints a parameter through this, so a failure shows the case's name. The nested
  // case alone would otherwise print 200000 brackets.
  friend void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }
};

class DamagedRecord : public SaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedRecord, IsKeptAsideAndTheDefaultsLoad) {  // text that is no record at all
  const DamagedCase& c = GetParam();
  prefs().writeString(UserData::kKey, c.stored);
  prefs().writeInt("SaveSkinBought1", 1);  // other entries are left alone

  // Nothing can be taken from such a text, so the result is the complete default record.
  EXPECT_EQ(UserData::Load(), UserData{});

  // The text moves: the damaged key has it unchanged, and the usual key is gone. A record with
  // only some bad members stays in place instead, as a later test shows.
  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), c.stored);
  EXPECT_FALSE(prefs().contains(UserData::kKey));
  EXPECT_EQ(prefs().readInt("SaveSkinBought1"), 1);
  // This must stop the test on failure, because back() on an empty log would be undefined.
  ASSERT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  const std::string& line = engine::Log::entries().back().text;
  EXPECT_NE(line.find("\"_data\" is damaged"), std::string::npos) << line;
  EXPECT_NE(line.find("kept its text under \"_data.damaged\""), std::string::npos) << line;
  EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  // Nothing reaches storage until the game saves again.
  EXPECT_EQ(storage->writeCount(), 0);
}

// Columns count from 1. In {"money":1}x the closing brace is column 11 and the x column 12. In the
// nested case {"money": takes 9 columns and the object is level 1, so the bracket at column 73 is
// the 64th and opens level 65, one more than the limit. An array, a number or a string at the root
// is valid JSON but still no record. 1e400 is correct syntax too, but is larger than a double can
// hold.
const DamagedCase kDamagedCases[] = {
    {"CutShort", R"({"sound":true,"money":1)", "invalid JSON at the end of the text"},
    {"NotJson", "money=100", "invalid JSON at line 1, column 1"},
    {"TrailingGarbage", R"({"money":1}x)", "line 1, column 12"},
    {"NumberBeyondADouble", R"({"money":1e400})", "invalid JSON at line 1, column 10 (byte 10): number overflow parsing '1e400'"},
    {"RootIsAnArray", "[]", "the record must be an object, but is array"},
    {"RootIsANumber", "5", "the record must be an object, but is number"},
    {"RootIsText", R"("hello")", "the record must be an object, but is string"},
    {"NestedTooDeepInAMember", R"({"money":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
     "invalid JSON at line 1, column 73 (byte 73): nested deeper than 64 levels"},
};

INSTANTIATE_TEST_SUITE_P(Load, DamagedRecord, ::testing::ValuesIn(kDamagedCases), CaseName());

// Members of the wrong type inside a record: each takes its default, the others load.
class DamagedMembers : public SaveTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedMembers, TakeTheirDefaultsWhileTheOthersLoad) {
  const DamagedCase& c = GetParam();
  // The damaged member stands between good ones, so the test shows that loading goes on after it
  // as well as before it.
  const std::string stored = R"({"vibrate":false,)" + c.stored + R"(,"currLevel":12,"tutorCount":3,"pendingReward":0})";
  prefs().writeString(UserData::kKey, stored);

  // The damaged member is not named here, so it must hold its default.
  EXPECT_EQ(UserData::Load(), With([](UserData& r) { r.vibrate = false; r.currLevel = 12; r.tutorCount = 3; }));

  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), stored);
  // Unlike a text that is no record at all, this one is copied and not moved.
  EXPECT_EQ(prefs().readString(UserData::kKey), stored) << "stays until the next save replaces it";
  ASSERT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  const std::string& line = engine::Log::entries().back().text;
  // The text is matched from the key's name through to the end of the advice, so the reason must
  // stand alone in the brackets, with no further fault beside it.
  EXPECT_NE(line.find("\"_data\" is damaged (" + c.reason + "); kept its text under \"_data.damaged\"; those members "
                      "take their defaults or the values said, the others are loaded"),
            std::string::npos)
      << line;
  // The case with 5000 nines would break this limit if the value were printed in full.
  EXPECT_LT(line.size(), 400u) << "a value is shown by a short preview at most";
  EXPECT_EQ(storage->writeCount(), 0);
}

// Values are not converted: 1 is not true, and null is a wrong type, not a missing member. An
// array is described by its outer entries only, so [[1,2],[3]] has 2. A long text is cut after 36
// characters. The level 2147483648 is one more than 32 bits hold and takes the default 1, while
// 51, which fits but is out of range, becomes 50 in the range cases further down. In the last case
// money comes first in the text, yet sound is named first because faults follow the order of the
// fields.
const DamagedCase kDamagedMembers[] = {
    {"MoneyIsText", R"("money":"lots")", "money must be a whole number within 32 bits, but is \"lots\""},
    {"MoneyIsABoolean", R"("money":true)", "money must be a whole number within 32 bits, but is true"},
    {"MoneyIsAFraction", R"("money":2.5)", "money must be a whole number within 32 bits, but is 2.5"},
    {"MoneyIsHuge", R"("money":1e20)", "money must be a whole number within 32 bits, but is 1e+20"},
    {"MoneyIsNull", R"("money":null)", "money must be a whole number within 32 bits, but is null"},
    {"MoneyIsAnArray", R"("money":[[1,2],[3]])", "money must be a whole number within 32 bits, but is an array of 2 entries"},
    {"MoneyIsAnObject", R"("money":{"coins":5})", "money must be a whole number within 32 bits, but is an object of 1 member"},
    {"MoneyIsALongText", R"("money":")" + std::string(5000, '9') + "\"",
     "money must be a whole number within 32 bits, but is \"" + std::string(36, '9') + "\"..."},
    {"LevelBeyond32Bits", R"("level":2147483648)", "level must be a whole number within 32 bits, but is 2147483648"},
    {"SoundIsANumber", R"("sound":1)", "sound must be true or false, but is 1"},
    {"SoundIsNull", R"("sound":null)", "sound must be true or false, but is null"},
    {"TwoMembersNamedInFieldOrder", R"("money":"lots","sound":1)",
     "sound must be true or false, but is 1; money must be a whole number within 32 bits, but is \"lots\""},
};

INSTANTIATE_TEST_SUITE_P(Load, DamagedMembers, ::testing::ValuesIn(kDamagedMembers), CaseName());

// Numbers out of their member's range, as an old overflow or a hand edit leaves them: a stored
// day 0 made every start fail. Each is brought within range, named, and the text kept aside.
struct OutOfRangeCase {
  const char* name;
  std::string stored;  // one member
  // A pointer to the member lets one test body check whichever field a case is about.
  int32_t UserData::*member;
  int32_t loaded;
  std::string reason;  // expected in the error line
  friend void PrintTo(const OutOfRangeCase& c, std::ostream* os) { *os << c.name; }
};

class OutOfRangeMembers : public SaveTest, public ::testing::WithParamInterface<OutOfRangeCase> {};

TEST_P(OutOfRangeMembers, AreBroughtWithinRangeNamedAndKeptAside) {
  const OutOfRangeCase& c = GetParam();
  const std::string stored = R"({"vibrate":false,)" + c.stored + R"(,"BGM":false})";
  prefs().writeString(UserData::kKey, stored);
  // The number of carts is handed to Load(), which needs it to judge skinUsed.
  constexpr int32_t kCarts = 6;

  UserData expected = With([](UserData& r) { r.vibrate = false; r.BGM = false; });
  // The dot binds tighter than .* does, so this is the field of expected that c.member points to.
  expected.*c.member = c.loaded;
  EXPECT_EQ(UserData::Load(kCarts), expected);

  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), stored);
  ASSERT_EQ(engine::Log::count(engine::LogLevel::Error), 1u);
  const std::string& line = engine::Log::entries().back().text;
  // Matched only as far as the damaged key's name; the wording after it is left to the test of
  // wrong types.
  EXPECT_NE(line.find("\"_data\" is damaged (" + c.reason + "); kept its text under \"_data.damaged\""),
            std::string::npos)
      << line;
}

// A pointer and not a literal, so the rows that use it start from a std::string to join the
// pieces.
constexpr const char* kMin32 = "-2147483648";
// Out of range does not always mean the nearest limit. The level does go to the nearer end, 0 to 1
// and 51 to 50, but lastOrder 7 and skinUsed 6 fall back to 0, not to 4 and 5. Rows above the
// range exist only for level, lastOrder and skinUsed; several other members load even the largest
// 32-bit value unchanged, as the next test shows.
const OutOfRangeCase kOutOfRange[] = {
    {"LevelZero", R"("level":0)", &UserData::level, 1, "level is 0, below 1: takes 1"},
    {"LevelBeyondTheStageFile", R"("level":51)", &UserData::level, 50, "level is 51, above 50: takes 50"},
    {"LevelLowest", std::string(R"("level":)") + kMin32, &UserData::level, 1, "level is -2147483648, below 1: takes 1"},
    {"CurrLevelNegative", R"("currLevel":-5)", &UserData::currLevel, 1, "currLevel is -5, below 1: takes 1"},
    {"CurrLevelLowest", std::string(R"("currLevel":)") + kMin32, &UserData::currLevel, 1,
     "currLevel is -2147483648, below 1: takes 1"},
    // Day progress out of range is unknown: the day starts again.
    {"LastOrderBeyondFour", R"("lastOrder":7)", &UserData::lastOrder, 0, "lastOrder is 7, above 4: takes 0"},
    {"LastOrderNegative", R"("lastOrder":-1)", &UserData::lastOrder, 0, "lastOrder is -1, below 0: takes 0"},
    // Counts: from 0 up; what an old overflow wrote becomes 0.
    {"MoneyNegative", R"("money":-2147483000)", &UserData::money, 0, "money is -2147483000, below 0: takes 0"},
    {"TotalSkinNegative", R"("totalSkin":-1)", &UserData::totalSkin, 0, "totalSkin is -1, below 0: takes 0"},
    {"TotalSkinBoxNegative", R"("totalSkinBox":-3)", &UserData::totalSkinBox, 0, "totalSkinBox is -3, below 0: takes 0"},
    {"TotalItemLowest", std::string(R"("totalItem":)") + kMin32, &UserData::totalItem, 0,
     "totalItem is -2147483648, below 0: takes 0"},
    {"ItemMatchNegative", R"("itemMatch":-2)", &UserData::itemMatch, 0, "itemMatch is -2, below 0: takes 0"},
    {"TotalEarningNegative", R"("totalEarning":-50)", &UserData::totalEarning, 0, "totalEarning is -50, below 0: takes 0"},
    {"TutorCountNegative", R"("tutorCount":-1)", &UserData::tutorCount, 0, "tutorCount is -1, below 0: takes 0"},
    {"PendingRewardNegative", R"("pendingReward":-100)", &UserData::pendingReward, 0, "pendingReward is -100, below 0: takes 0"},
    {"SkinUsedBoxNegative", R"("skinUsedBox":-1)", &UserData::skinUsedBox, 0, "skinUsedBox is -1, below 0: takes 0"},
    // A cart must be one there is (here six).
    {"SkinUsedNegative", R"("skinUsed":-4)", &UserData::skinUsed, 0, "skinUsed is -4, below 0: takes 0"},
    {"SkinUsedNoCart", R"("skinUsed":99)", &UserData::skinUsed, 0, "skinUsed is 99, beyond the 6 carts: takes 0"},
    {"SkinUsedJustBeyond", R"("skinUsed":6)", &UserData::skinUsed, 0, "skinUsed is 6, beyond the 6 carts: takes 0"},
};

INSTANTIATE_TEST_SUITE_P(Load, OutOfRangeMembers, ::testing::ValuesIn(kOutOfRange), CaseName());

TEST_F(UserDataTest, TheEdgesOfEveryRangeLoadUnchanged) {
  const std::string stored =
      R"({"sound":true,"vibrate":true,"BGM":true,"tutorial":true,"skinUsed":5,"skinUsedBox":2147483647,"level":50,)"
      R"("currLevel":2147483647,"money":2147483647,"totalSkin":0,"totalSkinBox":2147483647,"lastOrder":4,)"
      R"("totalItem":2147483647,"itemMatch":0,"totalEarning":2147483647,"tutorCount":0,"pendingReward":2147483647})";
  prefs().writeString(UserData::kKey, stored);
  const UserData loaded = UserData::Load(6);
  // Comparing the text checks every stored member at once, and also that no optional member has
  // appeared.
  EXPECT_EQ(loaded.ToJson(), stored);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_FALSE(prefs().contains(UserData::kDamagedKey));
}

TEST_F(UserDataTest, AnIntegerEntryUnderTheKeyIsKeptAsItsText) {
  // An integer entry is not a record text, so it is handled as damage: its digits are kept as a
  // string and the entry is removed.
  prefs().writeInt(UserData::kKey, 42);
  EXPECT_EQ(UserData::Load(), UserData{});
  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), "42");
  EXPECT_FALSE(prefs().contains(UserData::kKey));
}

TEST_F(UserDataTest, ALaterDamagedRecordDoesNotReplaceAnEarlierOne) {
  // Each text breaks off after the brace and is no valid JSON. They differ from one another, so
  // each needs a key of its own.
  prefs().writeString(UserData::kKey, "first{");
  UserData::Load();
  prefs().writeString(UserData::kKey, "second{");
  UserData::Load();
  prefs().writeString(UserData::kKey, "third{");
  UserData::Load();
  EXPECT_EQ(prefs().readString("_data.damaged"), "first{");
  // The first kept text has no number and the second gets 2, so there is no key ending in 1.
  EXPECT_EQ(prefs().readString("_data.damaged.2"), "second{");
  EXPECT_EQ(prefs().readString("_data.damaged.3"), "third{");
}

TEST_F(UserDataTest, TheSameDamagedTextFoundAgainIsKeptOnce) {
  // A restart before the next save finds the damaged record in storage again.
  for (int run = 0; run < 3; ++run) {
    // Written anew in each round because Load() takes a text like this out of the usual key.
    prefs().writeString(UserData::kKey, "{oops");
    UserData::Load();
  }
  EXPECT_EQ(prefs().readString(UserData::kDamagedKey), "{oops");
  // The text is compared with what is already kept; without that, each restart would add another
  // copy.
  EXPECT_FALSE(prefs().contains("_data.damaged.2"));
}

TEST_F(UserDataTest, TheNextSaveStoresAFreshRecordBesideTheKeptText) {
  prefs().writeString(UserData::kKey, R"({"money":"x"})");
  // Only money is bad, so the damaged text still stands under the usual key until Save() below
  // replaces it.
  UserData record = UserData::Load();
  record.money = 150;
  record.Save();
  // Loads the new record, which shows that the good text has taken the damaged one's place.
  EXPECT_EQ(UserData::Load().money, 150);
  ASSERT_TRUE(storage->bytes().has_value());
  // The flush that stores the new record also brings the kept text to storage, so it outlives the
  // run.
  EXPECT_NE(storage->bytes()->find("_data.damaged"), std::string::npos) << *storage->bytes();
  EXPECT_NE(storage->bytes()->find(R"({\"money\":\"x\"})"), std::string::npos) << *storage->bytes();
}

}  // namespace

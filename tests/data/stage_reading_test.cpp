// Reading the stage file: the rules the rest of the game relies on, and bad text that must come
// back as an error naming the place instead of crashing.
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "data/json_parser.h"
#include "data/stage_data.h"
#include "engine/json_nesting.h"
#include "engine/log.h"
#include "tests/data/stage_test_support.h"

namespace {

// Both checks run at compile time, so a change of type stops the build. The second gives the first
// its meaning: were Phase3 and Phase4 one type, phase4 would pass as Phase3 however it was
// declared.
static_assert(std::is_same_v<decltype(OrderData::phase4), Phase3>, "the fourth order is declared with Phase3");
static_assert(!std::is_same_v<Phase3, Phase4>);

// One asset text and the whole StageData it must give. The comparison covers each day, so an order
// the text leaves out has to be absent in `expected` too.
struct ReadingCase {
  const char* name;
  const char* asset;  // the asset text, as the file holds it
  StageData expected;
  // GoogleTest finds this friend through the argument's type and prints a case by its name; a
  // struct without a printer would show up as raw bytes.
  friend void PrintTo(const ReadingCase& c, std::ostream* os) { *os << c.name; }
};

class StageReading : public ::testing::TestWithParam<ReadingCase> {};

// Reads through FromJson, which does not report a failure to its caller: on bad text it logs an
// error and returns empty data. The test therefore needs both the data and the log to tell a good
// read from a failed one.
TEST_P(StageReading, ReadsAsTheGameDoes) {
  // The log is shared by the whole process, so it is cleared first; an error left by an earlier
  // test would otherwise be counted below.
  engine::Log::setEcho(false);
  engine::Log::clear();
  // The game wraps the asset text in the envelope and reads the envelope.
  StageData read = JsonParser::FromJson<StageData>(JsonParser::Wrap(GetParam().asset));
  EXPECT_EQ(read, GetParam().expected);
  // MissingOrderDataGivesNoDays expects empty data, which is also what a failed read returns. For
  // that case this count is the only check that can fail.
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
}

// Line() defaults to camID 1 and quantity 1, so the zeros are written out: Line(0, 0, 0) is what
// an empty line object reads as, while Line(0) would expect 1 and 1. For an order, `{}` or
// std::nullopt means absent and `std::vector<ItemData>{}` means present without lines. The two
// compare unequal, which is how the null and the empty itemData cases are told apart.
const ReadingCase kReadingCases[] = {
    {"EveryField", R"({"orderData":[{"level":"Day 1","phase1":{"itemData":[{"itemID":3,"camID":2,"quantity":2,"brandID":[4,5]}]}}]})",
     {{Day("Day 1", std::vector{Line(3, 2, 2, {4, 5})})}}},
    {"MissingIntegersReadZeroAndMissingBrandIdEmpty", R"({"orderData":[{"phase1":{"itemData":[{}]}}]})",
     {{Day("", std::vector{Line(0, 0, 0)})}}},
    {"NullIntegersReadZero", R"({"orderData":[{"phase1":{"itemData":[{"itemID":null,"camID":4,"quantity":null,"brandID":null}]}}]})",
     {{Day("", std::vector{Line(0, 4, 0)})}}},
    {"MissingItemDataIsAbsent", R"({"orderData":[{"phase1":{}}]})", {{Day("", std::nullopt)}}},
    {"NullItemDataIsAbsentNotEmpty", R"({"orderData":[{"phase1":{"itemData":null}}]})", {{Day("", std::nullopt)}}},
    {"EmptyItemDataIsPresentAndEmpty", R"({"orderData":[{"phase1":{"itemData":[]}}]})",
     {{Day("", std::vector<ItemData>{})}}},
    {"MissingOrderKeysGiveAbsentOrders", R"({"orderData":[{"level":"x","phase2":{"itemData":[{"itemID":7}]}}]})",
     {{Day("x", std::nullopt, std::vector{Line(7, 0, 0)})}}},
    {"NullOrderIsAbsent", R"({"orderData":[{"phase1":{"itemData":[]},"phase3":null}]})",
     {{Day("", std::vector<ItemData>{})}}},
    {"FourthOrderIsRead", R"({"orderData":[{"phase4":{"itemData":[{"itemID":9,"camID":1,"quantity":3}]}}]})",
     {{Day("", std::nullopt, std::nullopt, std::nullopt, std::vector{Line(9, 1, 3)})}}},
    {"EndMarkersAreReadAsTheyStand", R"({"orderData":[{"phase1":{"itemData":[{"itemID":3},{"itemID":-1},{"itemID":7}]}}]})",
     {{Day("", std::vector{Line(3, 0, 0), Line(-1, 0, 0), Line(7, 0, 0)})}}},
    {"DaysKeepFileOrder", R"({"orderData":[{"level":"b"},{"level":"a"}]})", {{Day("b", {}), Day("a", {})}}},
    {"MissingOrderDataGivesNoDays", R"({})", {}},
    {"KeysAreCaseSensitive", R"({"orderData":[{"Phase1":{"itemData":[]},"phase2":{"ItemData":[]}}],"OrderData":[{}]})",
     {{Day("", std::nullopt)}}},
    {"UnknownKeysAreIgnored", R"({"note":"x","orderData":[{"phase1":{"itemData":[{"itemID":1,"extra":[1,2]}],"more":1}}]})",
     {{Day("", std::vector{Line(1, 0, 0)})}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, StageReading, ::testing::ValuesIn(kReadingCases), CaseName());

// --- text that is not a stage file -------------------------------------------------------------

struct BadTextCase {
  const char* name;
  // An owning string, because IdIsALongText joins its text at start-up; a plain pointer into that
  // temporary would dangle by the time the test runs.
  std::string asset;
  const char* place;  // expected in the message; empty for a shape mismatch, which has no byte
  std::string reason;
  friend void PrintTo(const BadTextCase& c, std::ostream* os) { *os << c.name; }
};

class BadStageText : public ::testing::TestWithParam<BadTextCase> {};

// Uses TryFromAsset, which takes the bare asset text and reports places within it, not within the
// wrapped envelope. Syntax faults must carry a byte position; shape faults are found after
// parsing, when no byte is known, and must carry none.
TEST_P(BadStageText, GivesAnErrorNamingThePlace) {
  const BadTextCase& c = GetParam();
  JsonResult<StageData> result = JsonParser::TryFromAsset<StageData>(c.asset);
  ASSERT_FALSE(result);
  EXPECT_NE(result.error.message.find(c.reason), std::string::npos) << result.error.message;
  // Looks at the first character, so a case without a place must give "" and not a null pointer.
  if (*c.place) {
    EXPECT_NE(result.error.message.find(c.place), std::string::npos) << result.error.message;
    ASSERT_TRUE(result.error.byte.has_value());
    EXPECT_GE(*result.error.byte, 1u);
    // A fault at the end of the text is placed one past its last byte, hence the + 1. For the
    // empty asset the two bounds leave exactly byte 1.
    EXPECT_LE(*result.error.byte, c.asset.size() + 1);
  } else {
    EXPECT_FALSE(result.error.byte.has_value());
  }
}

// Columns and bytes count from 1. In TrailingCommaOnLineThree the third line has four spaces, the
// brace at 5, "level" at 6 to 12, the colon at 13, "Day 1" at 15 to 21 and the comma at 22, so the
// stray brace is at column 23. The integer cases sit just outside the 32-bit range, whose ends are
// -2147483648 and 2147483647. IdIsALongText checks that a huge value is cut to 36 characters in
// the message rather than quoted whole.
const BadTextCase kBadTexts[] = {
    {"Empty", "", "the end of the text (line 1, column 1)", "syntax error"},
    {"CutShort", R"({"orderData":[{"level":"Day 1")", "the end of the text", "syntax error"},
    {"StrayBrace", R"({"orderData":[})", "line 1, column 15 (byte 15)", "unexpected '}'"},
    {"TrailingCommaOnLineThree", "{\n  \"orderData\": [\n    {\"level\": \"Day 1\",}\n  ]\n}", "line 3, column 23",
     "expected string literal"},
    {"NotJson", "orderData", "line 1", "invalid literal"},
    {"TextAfterTheObject", "{} {}", "line 1, column 4", "syntax error"},
    // Placed where the number starts, past the same text inside a string and numbers that fit.
    {"NumberBeyondADouble", R"({"orderData":[{"phase1":{"itemData":[{"itemID":1e400}]}}]})",
     "line 1, column 48 (byte 48)", "number overflow parsing '1e400'"},
    {"NumberBeyondADoubleOnLineTwo", "{\"orderData\":[{\"level\":\"1e400\",\n \"phase1\":{\"itemData\":[{\"camID\":1e300,\"itemID\":-2e999}]}}]}",
     "line 2, column 48", "number overflow parsing '-2e999'"},
    // Shape faults name the day, order and line (counted from 1) they are in.
    {"IdIsText", R"({"orderData":[{"phase1":{"itemData":[{"itemID":"three"}]}}]})", "",
     "day 1, phase1, line 1: itemID must be a whole number within 32 bits, but is \"three\""},
    {"QuantityIsAFraction", R"({"orderData":[{},{"phase3":{"itemData":[{"itemID":1},{"quantity":2.5}]}}]})", "",
     "day 2, phase3, line 2: quantity must be a whole number within 32 bits, but is 2.5"},
    {"CamIdIsABoolean", R"({"orderData":[{"phase4":{"itemData":[{"camID":true}]}}]})", "",
     "day 1, phase4, line 1: camID must be a whole number within 32 bits, but is true"},
    {"IdBeyond32Bits", R"({"orderData":[{"phase1":{"itemData":[{"itemID":2147483648}]}}]})", "",
     "itemID must be a whole number within 32 bits, but is 2147483648"},
    {"IdBelow32Bits", R"({"orderData":[{"phase1":{"itemData":[{"itemID":-2147483649}]}}]})", "",
     "itemID must be a whole number within 32 bits"},
    {"BrandIdHoldsText", R"({"orderData":[{"phase1":{"itemData":[{"brandID":[1,"x"]}]}}]})", "",
     "day 1, phase1, line 1: brandID must be an array of whole numbers within 32 bits, but entry 2 is \"x\""},
    {"BrandIdEntryBeyond32Bits", R"({"orderData":[{"phase1":{"itemData":[{"brandID":[2147483648]}]}}]})", "",
     "brandID must be an array of whole numbers within 32 bits, but entry 1 is 2147483648"},
    {"IdIsAnArray", R"({"orderData":[{"phase1":{"itemData":[{"itemID":[[[1]],2]}]}}]})", "",
     "day 1, phase1, line 1: itemID must be a whole number within 32 bits, but is an array of 2 entries"},
    {"IdIsALongText", R"({"orderData":[{"phase1":{"itemData":[{"itemID":")" + std::string(100000, 'x') + R"("}]}}]})", "",
     "itemID must be a whole number within 32 bits, but is \"" + std::string(36, 'x') + "\"..."},
    {"BrandIdIsANumber", R"({"orderData":[{"phase1":{"itemData":[{"brandID":4}]}}]})", "",
     "brandID must be an array of whole numbers, but is 4"},
    {"LevelIsANumber", R"({"orderData":[{"level":"a"},{"level":2}]})", "", "day 2: type must be string, but is number"},
    {"ItemDataIsAnObject", R"({"orderData":[{"phase2":{"itemData":{}}}]})", "",
     "day 1, phase2: itemData must be an array, but is object"},
    {"OrderIsAList", R"({"orderData":[{"phase2":[]}]})", "", "day 1, phase2: an order must be an object, but is array"},
    {"DayIsNumber", R"({"orderData":[5]})", "", "day 1: a day must be an object"},
    {"LineIsNumber", R"({"orderData":[{"phase1":{"itemData":[5]}}]})", "", "day 1, phase1, line 1: a line must be an object"},
    {"OrderDataIsObject", R"({"orderData":{"level":"x"}})", "", "orderData must be an array, but is object"},
    {"RootIsArray", "[]", "", "the stage data must be an object"},
};

INSTANTIATE_TEST_SUITE_P(Errors, BadStageText, ::testing::ValuesIn(kBadTexts), CaseName());

// --- values nested far deeper than any stage file -------------------------------------------

class DeepLineMember : public ::testing::TestWithParam<const char*> {};

// Runs once for each member of a line, since the nesting limit has to hold wherever the deep value
// sits, whether the member expects an array or a number.
TEST_P(DeepLineMember, IsRefusedAtTheBracketThatGoesTooDeep) {
  const std::string prefix = std::string(R"({"orderData":[{"phase1":{"itemData":[{")") + GetParam() + "\":";
  // Every bracket is closed again, so the text is well-formed JSON and depth is the only ground
  // for refusing it while parsing.
  const std::string asset = prefix + std::string(100000, '[') + std::string(100000, ']') + "}]}}]}";
  JsonResult<StageData> result = JsonParser::TryFromAsset<StageData>(asset);
  ASSERT_FALSE(result);
  // The envelope and the six levels down to the line leave this many for the member's value.
  const std::size_t byte = prefix.size() + engine::kMaxJsonNesting - 6;
  EXPECT_EQ(result.error.byte, byte);
  EXPECT_EQ(result.error.message, "invalid JSON at line 1, column " + std::to_string(byte) + " (byte " +
                                      std::to_string(byte) + "): nested deeper than 64 levels");
}

// The member doubles as the test's name, so an added value must be unique and hold only letters,
// digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Members, DeepLineMember, ::testing::Values("brandID", "itemID", "camID", "quantity"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// The counterpart at the limit: 7 + 57 levels make exactly 64, so parsing succeeds and the fault
// found is one of shape. The message then starts with "unexpected JSON content" and names day,
// order and line instead of a byte.
TEST(StageNesting, AsDeepAsAllowedStillReadsAndNamesTheFault) {
  const std::string prefix = R"({"orderData":[{"phase1":{"itemData":[{"quantity":)";
  const std::size_t levels = engine::kMaxJsonNesting - 7;  // the envelope and the six above
  const std::string asset = prefix + std::string(levels, '[') + std::string(levels, ']') + "}]}}]}";
  JsonResult<StageData> result = JsonParser::TryFromAsset<StageData>(asset);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error.message,
            "unexpected JSON content: day 1, phase1, line 1: quantity must be a whole number within 32 bits, but is an "
            "array of 1 entry");
}

TEST(StageNesting, AFaultIsDescribedWithoutWalkingTheValue) {
  // Made in memory, past any reader's cap: the message must not depend on the depth.
  nlohmann::json deep = 1;
  // Each pass moves the value built so far into a new one-element array. A copy would have to walk
  // all the levels below it, recursing deeper on every pass.
  for (int level = 0; level < 200000; ++level) {
    nlohmann::json outer = nlohmann::json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // An array is the right shape for brandID, so its fault lies one level further in, at entry 1;
  // the other three members are refused at the outermost array.
  const std::pair<const char*, const char*> faults[] = {
      {"itemID", "itemID must be a whole number within 32 bits, but is an array of 1 entry"},
      {"camID", "camID must be a whole number within 32 bits, but is an array of 1 entry"},
      {"quantity", "quantity must be a whole number within 32 bits, but is an array of 1 entry"},
      {"brandID", "brandID must be an array of whole numbers within 32 bits, but entry 1 is an array of 1 entry"},
  };
  for (const auto& [member, fault] : faults) {
    nlohmann::json line = nlohmann::json::object();
    line[member] = std::move(deep);
    ItemData read;
    try {
      // Called directly on the value in memory, so neither the text reader nor its nesting limit
      // takes part.
      from_json(line, read);
      ADD_FAILURE() << member << " was read";
    } catch (const nlohmann::json::exception& e) {
      EXPECT_NE(std::string(e.what()).find(fault), std::string::npos) << e.what();
    }
    // Takes the deep value back for the next member. Without this `deep` would stay null after the
    // move, and a null integer reads as zero instead of failing.
    deep = std::move(line[member]);
  }
}

// A missing "Stage" key has to be an error, unlike a missing "orderData", which reads as no days.
// Otherwise unwrapped text would pass for a stage without days.
TEST(StageEnvelope, BareAssetTextIsNotAnEnvelope) {
  // The asset starts with "orderData"; only its wrapped form has the key "Stage".
  const std::string asset = R"({"orderData":[{"level":"Day 1"}]})";
  JsonResult<StageData> bare = JsonParser::TryFromJson<StageData>(asset);
  ASSERT_FALSE(bare);
  EXPECT_NE(bare.error.message.find("key 'Stage' not found"), std::string::npos) << bare.error.message;

  EXPECT_EQ(JsonParser::Wrap(asset), "{\"Stage\":" + asset + "}");
  JsonResult<StageData> wrapped = JsonParser::TryFromJson<StageData>(JsonParser::Wrap(asset));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped.value->orderData.at(0).level, "Day 1");
}

// FromJson counts places in the wrapped text. The stray brace is byte 15 of the asset, and the
// envelope puts the 9 characters {"Stage": before it, which gives column 24.
TEST(StageEnvelope, PlainReaderLogsAndGivesEmptyDataOnBadText) {
  engine::Log::setEcho(false);
  engine::Log::clear();
  StageData read = JsonParser::FromJson<StageData>(JsonParser::Wrap(R"({"orderData":[})"));
  EXPECT_TRUE(read.orderData.empty());
  EXPECT_TRUE(engine::Log::contains("JsonParser: invalid JSON at line 1, column 24", engine::LogLevel::Error));
}

}  // namespace

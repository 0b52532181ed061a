/*
 * Checks the text form of preferences in both directions: encoding entries to bytes, and decoding
 * bytes to entries plus a problem text. Tests of good input go through readWhole, which fails when
 * a problem is reported; tests of damaged input look at both fields of the result. The two fields
 * are separate on purpose: entries are nullopt when the bytes as a whole are unusable, but present
 * beside a problem when only some of them had to be left out.
 */
#include "engine/prefs/preference_codec.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/json_nesting.h"

namespace engine {
namespace {

// The entries are given as b, a, SaveSkinBought2 and expected in byte order, where a capital S
// comes before a small a. Exact bytes are compared, so the order, the missing spaces and the
// closing newline all belong to the format.
TEST(PreferenceCodec, WritesKeysInOrderWithIntegersAsNumbersAndStringsAsStringsCompactly) {
  const PreferenceEntries entries{{"b", std::string("x")}, {"a", -3}, {"SaveSkinBought2", 1}};
  EXPECT_EQ(encodePreferences(entries), "{\"SaveSkinBought2\":1,\"a\":-3,\"b\":\"x\"}\n");
  EXPECT_EQ(encodePreferences({}), "{}\n");
}

// Every entry read, nothing reported.
PreferenceEntries readWhole(std::string_view bytes) {
  const DecodedPreferences decoded = decodePreferences(bytes);
  EXPECT_EQ(decoded.problem, "") << bytes;
  // With no entries to return, this odd key makes the caller's comparison fail as well, instead of
  // the test reading an empty optional.
  return decoded.entries.value_or(PreferenceEntries{{"<not an object>", 0}});
}

TEST(PreferenceCodec, ReadsBackEveryValueExactly) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  // The "_data" value is itself JSON text, so its quotes and backslashes need a second round of
  // escaping to come back unchanged.
  const PreferenceEntries entries{
      {"min", kMin},
      {"max", kMax},
      {"zero", 0},
      {"empty", std::string()},
      {"_data", std::string(R"({"sound":true,"money":100,"name":"a \"b\"\\c"})")},
      {"unicode", std::string("caf\xc3\xa9 \xe2\x82\xac\n\t")},
      {"", std::string("empty key")},
  };
  EXPECT_EQ(readWhole(encodePreferences(entries)), entries);
}

TEST(PreferenceCodec, InvalidUtf8IsReplacedRatherThanFailingTheWrite) {
  // The byte 0xff never occurs in UTF-8; it comes back as EF BF BD, the replacement character
  // U+FFFD. The literal is split before "b" because b is a hex digit and would otherwise be taken
  // into the escape.
  EXPECT_EQ(readWhole(encodePreferences({{"k", std::string("a\xff" "b")}})),
            (PreferenceEntries{{"k", std::string("a\xef\xbf\xbd" "b")}}));
}

TEST(PreferenceCodec, AcceptsHandWrittenAndIndentedObjects) {
  EXPECT_EQ(readWhole(" { \"n\" : -2147483648 , \"s\":\"v\" }\n"),
            (PreferenceEntries{{"n", std::numeric_limits<int>::min()}, {"s", std::string("v")}}));
  // As earlier versions wrote the file.
  EXPECT_EQ(readWhole("{\n  \"SaveSkinBought3\": 2,\n  \"_data\": \"{\\\"money\\\":250}\"\n}\n"),
            (PreferenceEntries{{"SaveSkinBought3", 2}, {"_data", std::string(R"({"money":250})")}}));
}

TEST(PreferenceCodec, NestingIsCappedOutsideStringsOnly) {
  // The outer object is the first level, so one bracket fewer than the levels follows: nested(3)
  // gives {"a":[[]]}. The count must be at least 1, as the subtraction is converted to an unsigned
  // size.
  const auto nested = [](int levels) {
    return "{\"a\":" + std::string(std::size_t(levels - 1), '[') + std::string(std::size_t(levels - 1), ']') + "}";
  };
  // At the cap the entry is merely of the wrong kind; one level more and nothing is read.
  EXPECT_EQ(decodePreferences(nested(kMaxJsonNesting)).entries, PreferenceEntries{});
  const DecodedPreferences tooDeep = decodePreferences(nested(kMaxJsonNesting + 1));
  EXPECT_EQ(tooDeep.entries, std::nullopt);
  // Bytes are counted from 1. The text before the first '[' takes 5 bytes, so bracket n is byte 5
  // + n. With the cap at 64 the object is level 1 and bracket 64 is level 65, the first one too
  // many, at byte 69.
  EXPECT_EQ(tooDeep.problem, "nested deeper than 64 levels at byte " + std::to_string(5 + kMaxJsonNesting));
  // Far deeper still, as a damaged file might be, is refused as quickly and without a crash.
  EXPECT_EQ(decodePreferences(nested(200000)).entries, std::nullopt);
  // Brackets inside strings, escaped quotes among them, are text.
  const std::string brackets = std::string(1000, '[') + "\\\"{{";
  // If the escaped quote were taken for the end of the string, the braces after it would count as
  // nesting.
  EXPECT_EQ(readWhole("{\"a\":\"" + brackets + "\"}"), (PreferenceEntries{{"a", std::string(1000, '[') + "\"{{"}}));
}

TEST(PreferenceCodec, BytesThatAreNoObjectReadAsNothing) {
  // In "not json" the n could still begin null; the o at byte 2 rules that out, hence the position
  // reported. The number 1e400 is well formed, but no double can hold it.
  const std::pair<const char*, const char*> damaged[] = {
      {"", "not JSON"},
      {"   ", "not JSON"},
      {"not json", "not JSON: it goes wrong at byte 2"},
      {"{\"a\": 1", "not JSON"},               // cut short
      {"{\"a\": 1} {\"b\": 2}", "not JSON"},  // trailing bytes
      {"{\"a\": \"\xff\"}", "not JSON"},       // not UTF-8
      {"{\"a\": 1e400}", "not JSON: it goes wrong at byte 7"},  // beyond a double
      {"[1, 2]", "not a JSON object but array"},
      {"42", "not a JSON object but number"},
      {"\"text\"", "not a JSON object but string"},
      {"null", "not a JSON object but null"},
  };
  for (const auto& [bytes, problem] : damaged) {
    const DecodedPreferences decoded = decodePreferences(bytes);
    EXPECT_EQ(decoded.entries, std::nullopt) << bytes;
    // Only the start of the message is compared, so the wording after it may vary.
    EXPECT_TRUE(decoded.problem.starts_with(problem)) << bytes << ": " << decoded.problem;
  }
}

TEST(PreferenceCodec, EntriesOfAnyOtherKindAreLeftOutAndTheRestRead) {
  // 1e3 equals 1000 but is still refused, so the way a number is written counts as well as its
  // value. 2147483648 and -2147483649 lie one past either end of int, and 18446744073709551616 is
  // 2^64, one past the unsigned 64-bit range.
  const std::pair<const char*, const char*> odd[] = {
      {"1.5", "a number that is no 32-bit integer"},
      {"1e3", "a number that is no 32-bit integer"},
      {"2147483648", "a number that is no 32-bit integer"},
      {"-2147483649", "a number that is no 32-bit integer"},
      {"18446744073709551616", "a number that is no 32-bit integer"},
      {"true", "a boolean"},
      {"null", "null"},
      {"{}", "an object"},
      {"[1]", "an array"},
  };
  for (const auto& [value, kind] : odd) {
    // Good entries stand on both sides of the odd one, which shows that reading goes on after it.
    const DecodedPreferences decoded =
        decodePreferences(std::string(R"({"_data":"{}","odd":)") + value + R"(,"Stage":3})");
    EXPECT_EQ(decoded.entries, (PreferenceEntries{{"_data", std::string("{}")}, {"Stage", 3}})) << value;
    EXPECT_EQ(decoded.problem, std::string("entries neither an integer nor a string: \"odd\" holds ") + kind) << value;
  }
  EXPECT_EQ(decodePreferences(R"({"extra":1.5,"ok":1,"flag":true})").problem,
            "entries neither an integer nor a string: \"extra\" holds a number that is no 32-bit integer, "
            "\"flag\" holds a boolean");
}

TEST(PreferenceCodec, AKeyGivenTwiceIsDamageNamedAndItsFirstCopyRead) {
  struct Case {
    const char* bytes;
    PreferenceEntries entries;
    const char* problem;
  };
  // In the second case b is given as 1, 3 and 4 and keeps 1, while a keeps 2 and its later "x" is
  // ignored. b is named before a because its first repeat comes earlier.
  const Case cases[] = {
      {R"({"_data":"{\"money\":8650}","Stage":1,"_data":"{\"money\":1}"})",
       {{"_data", std::string(R"({"money":8650})")}, {"Stage", 1}},
       "keys given more than once, their first copy read: \"_data\""},
      // Each repeated key named once, in the order met; an entry of the wrong kind said as well.
      {R"({"b":1,"a":2,"b":3,"a":"x","b":4,"odd":true})", {{"a", 2}, {"b", 1}},
       "entries neither an integer nor a string: \"odd\" holds a boolean; "
       "keys given more than once, their first copy read: \"b\", \"a\""},
      // Only the entries' own keys: a key repeated inside a value is not ours to judge.
      {R"({"a":"{\"k\":1,\"k\":2}","n":{"k":1,"k":2}})", {{"a", std::string(R"({"k":1,"k":2})")}},
       "entries neither an integer nor a string: \"n\" holds an object"},
  };
  for (const Case& c : cases) {
    const DecodedPreferences decoded = decodePreferences(c.bytes);
    EXPECT_EQ(decoded.entries, c.entries) << c.bytes;
    EXPECT_EQ(decoded.problem, c.problem) << c.bytes;
  }
}

}  // namespace
}  // namespace engine

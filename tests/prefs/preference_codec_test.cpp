#include "engine/prefs/preference_codec.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(PreferenceCodec, WritesKeysInOrderWithIntegersAsNumbersAndStringsAsStringsCompactly) {
  const PreferenceEntries entries{{"b", std::string("x")}, {"a", -3}, {"SaveSkinBought2", 1}};
  EXPECT_EQ(encodePreferences(entries), "{\"SaveSkinBought2\":1,\"a\":-3,\"b\":\"x\"}\n");
  EXPECT_EQ(encodePreferences({}), "{}\n");
}

TEST(PreferenceCodec, ReadsBackEveryValueExactly) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  const PreferenceEntries entries{
      {"min", kMin},
      {"max", kMax},
      {"zero", 0},
      {"empty", std::string()},
      {"_data", std::string(R"({"sound":true,"money":100,"name":"a \"b\"\\c"})")},
      {"unicode", std::string("caf\xc3\xa9 \xe2\x82\xac\n\t")},
      {"", std::string("empty key")},
  };
  const auto decoded = decodePreferences(encodePreferences(entries));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, entries);
}

TEST(PreferenceCodec, InvalidUtf8IsReplacedRatherThanFailingTheWrite) {
  const auto decoded = decodePreferences(encodePreferences({{"k", std::string("a\xff" "b")}}));
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(std::get<std::string>(decoded->at("k")), "a\xef\xbf\xbd" "b");
}

TEST(PreferenceCodec, AcceptsHandWrittenAndIndentedObjects) {
  const auto decoded = decodePreferences(" { \"n\" : -2147483648 , \"s\":\"v\" }\n");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(*decoded, (PreferenceEntries{{"n", std::numeric_limits<int>::min()}, {"s", std::string("v")}}));
  // As earlier versions wrote the file.
  EXPECT_EQ(decodePreferences("{\n  \"SaveSkinBought3\": 2,\n  \"_data\": \"{\\\"money\\\":250}\"\n}\n"),
            (PreferenceEntries{{"SaveSkinBought3", 2}, {"_data", std::string(R"({"money":250})")}}));
}

TEST(PreferenceCodec, RejectsAnythingButAnObjectOfIntegersAndStrings) {
  const char* const damaged[] = {
      "",
      "   ",
      "not json",
      "{\"a\": 1",                 // cut short
      "{\"a\": 1} {\"b\": 2}",    // trailing bytes
      "[1, 2]",
      "42",
      "\"text\"",
      "null",
      "{\"a\": 1.5}",
      "{\"a\": 1e3}",
      "{\"a\": true}",
      "{\"a\": null}",
      "{\"a\": {}}",
      "{\"a\": [1]}",
      "{\"a\": 2147483648}",
      "{\"a\": -2147483649}",
      "{\"a\": 18446744073709551616}",
      "{\"a\": \"\xff\"}",         // not UTF-8
      "{\"ok\": 1, \"bad\": false}",
  };
  for (const char* bytes : damaged) EXPECT_FALSE(decodePreferences(bytes).has_value()) << bytes;
}

}  // namespace
}  // namespace engine

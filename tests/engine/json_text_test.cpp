// JSON text read with every fault placed: a number beyond a double is found where it starts,
// past strings that hold the same characters.
#include "engine/json_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(JsonText, TheFirstNumberBeyondADoubleIsFoundWhereItStarts) {
  struct Case {
    std::string text;
    std::optional<std::size_t> byte;
  };
  const Case cases[] = {
      {R"({"a":1e400})", 6},
      {R"([1e308, -1e309])", 9},
      {R"({"1e400":"1e400","b":2e400})", 22},
      {R"({"say \"1e400\" here":3e400})", 23},  // an escaped quote does not end the string
      {"[" + std::string(400, '9') + "]", 2},   // an integer too long for any number type
      {R"([1e-400, 1.5, -0, 12345678901234567890])", std::nullopt},  // small, or merely large
      {R"({"a":"1e400)", std::nullopt},  // inside a string cut short
  };
  for (const Case& c : cases) EXPECT_EQ(engine::firstOverflowingNumber(c.text), c.byte) << c.text;
}

TEST(JsonText, AnOverflowComesAsAParseErrorWithItsByte) {
  try {
    engine::parseJsonText("{\n \"a\": [1, 1e999]}");
    ADD_FAILURE() << "parsed";
  } catch (const nlohmann::json::parse_error& e) {
    EXPECT_EQ(e.byte, 13u);
    EXPECT_NE(std::string(e.what()).find("number overflow parsing '1e999'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(engine::parseJsonText(R"({"a":[1,2.5]})"), nlohmann::json::parse(R"({"a":[1,2.5]})"));
}

}  // namespace

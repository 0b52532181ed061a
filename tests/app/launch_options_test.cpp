// Command-line parsing: what each option sets, and the refusals that name what is wrong.
#include <gtest/gtest.h>

#include "engine/app/launch_options.h"

using engine::parseLaunchOptions;
using Args = std::vector<std::string>;

TEST(LaunchOptions, NoArgumentsMeanTheDefaults) {
  const auto parsed = parseLaunchOptions(Args{});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->size);
  EXPECT_FALSE(parsed.options->script);
  EXPECT_EQ(parsed.options->after, 0);
}

TEST(LaunchOptions, EveryOptionLandsInItsField) {
  const auto parsed = parseLaunchOptions(Args{"--headless", "--size", "1080x1920", "--fullscreen", "--data-dir", "/tmp/d",
                                              "--content-dir", "/opt/c", "--script", "-", "--demo", "--analytics",
                                              "events.jsonl"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.size, glm::ivec2(1080, 1920));
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.contentDir, std::filesystem::path("/opt/c"));
  EXPECT_TRUE(o.scriptFromStdin());
  EXPECT_TRUE(o.demo);
  EXPECT_EQ(o.analyticsFile, std::filesystem::path("events.jsonl"));

  const auto shot = parseLaunchOptions(Args{"--screenshot", "out.png", "--after", "2.5"});
  ASSERT_TRUE(shot.options) << shot.error;
  EXPECT_EQ(shot.options->screenshot, "out.png");
  EXPECT_DOUBLE_EQ(shot.options->after, 2.5);
}

TEST(LaunchOptions, WrongCommandLinesAreRefusedWithAReason) {
  struct Case {
    Args args;
    const char* says;
  };
  const std::vector<Case> cases{
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"headless"}, "unknown option \"headless\""},
      {{"--size"}, "--size needs a value: --size WxH"},
      {{"--size", "540"}, "--size wants WIDTHxHEIGHT"},
      {{"--size", "540x"}, "--size wants WIDTHxHEIGHT in whole pixels"},
      {{"--size", "axb"}, "in whole pixels"},
      {{"--size", "540.5x960"}, "in whole pixels"},
      {{"--size", "0x960"}, "between 1 and 16384"},
      {{"--size", "-5x960"}, "between 1 and 16384"},
      {{"--size", "540x99999"}, "between 1 and 16384"},
      {{"--size", "99999999999x1"}, "in whole pixels"},
      {{"--script"}, "--script needs a value"},
      {{"--script", "--headless"}, "--script needs a value"},
      {{"--script", ""}, "--script wants a non-empty value"},
      {{"--data-dir", ""}, "--data-dir wants a non-empty value"},
      {{"--content-dir", ""}, "--content-dir wants a non-empty value"},
      {{"--content-dir", "--headless"}, "--content-dir needs a value"},
      {{"--screenshot", "a.png", "--after", "soon"}, "--after wants a number of seconds"},
      {{"--screenshot", "a.png", "--after", "-1"}, "--after wants a number of seconds"},
      {{"--screenshot", "a.png", "--after", "nan"}, "--after wants a number of seconds"},
      {{"--after", "2"}, "--after only applies to --screenshot"},
      {{"--screenshot", "a.png", "--script", "-"}, "do not go together"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseLaunchOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.says;
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << "said: " << parsed.error;
  }
}

TEST(LaunchOptions, UsageListsEveryOption) {
  const std::string usage = engine::launchUsage("supermarket");
  for (const char* option : {"--headless", "--size WxH", "--fullscreen", "--data-dir DIR", "--content-dir DIR", "--script FILE|-",
                             "--screenshot FILE", "--after SECONDS", "--demo", "--analytics FILE"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

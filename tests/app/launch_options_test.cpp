// Command-line parsing: what each option sets, and the refusals that name what is wrong.
#include <gtest/gtest.h>

#include "autoplay/autoplay_options.h"
#include "engine/app/launch_options.h"

using Args = std::vector<std::string>;

namespace {

// The game's command line: the engine's options and the bot's.
struct Parsed {
  // Empty when the command line was refused; `error` then holds the reason, so tests assert on
  // this before they dereference it.
  std::optional<engine::LaunchOptions> options;
  std::string error;
  // Filled through the option table handed to the engine's parser, not through the parser's
  // result.
  AutoplayOptions autoplay;
};

// Unqualified calls in the tests reach this wrapper, not the engine function of the same name, so
// every case is parsed with the bot's options known too.
Parsed parseLaunchOptions(const Args& args) {
  Parsed parsed;
  // `parsed` has to exist before this call, because the table is built on its `autoplay` member
  // and the bot's values are stored there during the parse.
  engine::LaunchParse launch = engine::parseLaunchOptions(args, AutoplayLaunchOptions(parsed.autoplay));
  parsed.options = std::move(launch.options);
  parsed.error = std::move(launch.error);
  return parsed;
}

}  // namespace

TEST(LaunchOptions, NoArgumentsMeanTheDefaults) {
  // The list holds only what follows the program's name: in the other tests its first element is
  // already an option.
  const auto parsed = parseLaunchOptions(Args{});
  ASSERT_TRUE(parsed.options);
  EXPECT_FALSE(parsed.options->headless);
  EXPECT_FALSE(parsed.options->size);
  EXPECT_FALSE(parsed.options->script);
  EXPECT_EQ(parsed.options->after, 0);
}

TEST(LaunchOptions, EveryOptionLandsInItsField) {
  // The "-" after --script is taken as its value although it starts with a dash.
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

  // A command line of its own, because --screenshot is refused together with --script.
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
  // A following word that starts with two dashes is not taken as a value, so "--script --headless"
  // lacks one, while "-5x960" or "-1" is taken and then refused for what it says. For --size the
  // number must first be readable: 99999 is read and fails the range of 1 to 16384, but
  // 99999999999 already fails as a whole number and gets the other message. The last rows hold
  // options that are well formed on their own and refused for what they are combined with, or for
  // the option they lack.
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
      {{"--autoplay", "0"}, "--autoplay wants a number of days (1 or more), not \"0\""},
      {{"--autoplay", "-3"}, "--autoplay wants a number of days"},
      {{"--autoplay", "2.5"}, "--autoplay wants a number of days"},
      {{"--autoplay", "--autoplay-mistakes", "1.5"}, "--autoplay-mistakes wants a chance from 0 to 1, like 0.2, not \"1.5\""},
      {{"--autoplay", "--autoplay-mistakes", "-0.1"}, "--autoplay-mistakes wants a chance from 0 to 1"},
      {{"--autoplay", "--autoplay-mistakes", "often"}, "--autoplay-mistakes wants a chance from 0 to 1"},
      {{"--autoplay", "--autoplay-mistakes"}, "--autoplay-mistakes needs a value: --autoplay-mistakes P"},
      {{"--autoplay", "--autoplay-videos", "2"}, "--autoplay-videos wants a chance from 0 to 1"},
      {{"--autoplay", "--autoplay-seed", "-1"}, "--autoplay-seed wants a whole number"},
      {{"--autoplay-mistakes", "0.2"}, "apply to --autoplay"},
      {{"--autoplay", "--script", "-"}, "it does not go with --script"},
      {{"--autoplay", "--demo"}, "it does not go with"},
  };
  for (const Case& c : cases) {
    const auto parsed = parseLaunchOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.says;
    // `says` need only be part of the message, so a row pins just the words it quotes; it also
    // labels the row when a check fails.
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << "said: " << parsed.error;
  }
}

TEST(LaunchOptions, AutoplayTakesItsDaysOrPlaysTheWholeStageFile) {
  const auto whole = parseLaunchOptions(Args{"--autoplay", "--headless"});
  ASSERT_TRUE(whole.options) << whole.error;
  // Zero can stand for the whole stage file because a typed "--autoplay 0" is refused, so the two
  // cannot be confused.
  EXPECT_EQ(whole.autoplay.days, 0) << "no count: every day of the stage file";
  EXPECT_TRUE(whole.options->headless) << "the option after --autoplay is not taken for its days";
  EXPECT_EQ(whole.autoplay.mistakes, 0);

  const auto tuned = parseLaunchOptions(
      Args{"--autoplay", "7", "--autoplay-mistakes", "0.3", "--autoplay-videos", "0", "--autoplay-seed", "42"});
  ASSERT_TRUE(tuned.options) << tuned.error;
  EXPECT_EQ(tuned.autoplay.days, 7);
  EXPECT_DOUBLE_EQ(tuned.autoplay.mistakes, 0.3);
  // Zero is the lower end of the allowed chances and is accepted, while 2 is refused above.
  EXPECT_DOUBLE_EQ(tuned.autoplay.videos, 0);
  EXPECT_EQ(tuned.autoplay.seed, 42u);

  // With --autoplay as the last word there is no next one to look at for a day count.
  const auto last = parseLaunchOptions(Args{"--headless", "--autoplay"});
  ASSERT_TRUE(last.options) << last.error;
  EXPECT_EQ(last.autoplay.days, 0);
  EXPECT_FALSE(parseLaunchOptions(Args{}).autoplay.days);
}

TEST(LaunchOptions, UsageListsEveryOption) {
  // Only needed to build the option table; nothing is parsed into it here.
  AutoplayOptions autoplay;
  const std::string usage = engine::launchUsage("supermarket", AutoplayLaunchOptions(autoplay));
  // The value placeholders matter to the search: a bare "--autoplay" would also be found inside
  // "--autoplay-mistakes". A new option needs its own entry here to be checked.
  for (const char* option : {"--headless", "--size WxH", "--fullscreen", "--data-dir DIR", "--content-dir DIR", "--script FILE|-",
                             "--screenshot FILE", "--after SECONDS", "--demo", "--analytics FILE",
                             "--autoplay [DAYS]", "--autoplay-mistakes P", "--autoplay-videos P", "--autoplay-seed N"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

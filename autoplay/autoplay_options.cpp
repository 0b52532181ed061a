/*
 * Turns command-line text into AutoplayOptions. Each parser answers with an empty string when it
 * accepts a value, or with the message for the user, and writes the caller's struct only on
 * success. Rules about combinations sit in the separate check, so no parser depends on another
 * having run first.
 */
#include "autoplay/autoplay_options.h"

#include <memory>
#include <string>

#include "engine/app/parse_number.h"

namespace {

// A chance, 0 to 1, into `field`.
engine::GameOption Chance(std::string name, std::string help, double& field, const std::shared_ptr<bool>& tuned) {
  return {name, "P", false, std::move(help), [name, &field, tuned](const std::string& v) {
            const auto p = engine::parseFiniteNumber(v);
            // Both ends are accepted: 0 and 1 pass, while 1.5 or plain text gets this message and
            // leaves the field as it was.
            if (!p || *p < 0 || *p > 1) return name + " wants a chance from 0 to 1, like 0.2, not \"" + v + "\"";
            field = *p;
            *tuned = true;
            return std::string();
          }};
}

}  // namespace

engine::GameOptions AutoplayLaunchOptions(AutoplayOptions& into) {
  // The values alone could not tell: --autoplay-seed 1 equals the default, yet it must count as
  // given.
  auto tuned = std::make_shared<bool>(false);  // one of the options that only go with --autoplay
  engine::GameOptions game;
  game.options = {
      {"--autoplay", "[DAYS]", true, "the game plays DAYS days by itself (default: every day of the stage file)",
       [&into](const std::string& v) {
         if (v.empty()) {
           into.days = 0;
           return std::string();
         }
         const auto days = engine::parseInteger(v);
         if (!days || *days < 1) return "--autoplay wants a number of days (1 or more), not \"" + v + "\"";
         into.days = *days;
         return std::string();
       }},
      Chance("--autoplay-mistakes", "with --autoplay: the chance that a pick is a wrong product (default 0)", into.mistakes,
             tuned),
      Chance("--autoplay-videos", "with --autoplay: the chance that a reward is taken with a video (default 0.25)",
             into.videos, tuned),
      {"--autoplay-seed", "N", false, "with --autoplay: the seed of its choices (default 1)",
       [&into, tuned](const std::string& v) {
         const auto seed = engine::parseInteger(v);
         if (!seed || *seed < 0) return "--autoplay-seed wants a whole number (0 or more), not \"" + v + "\"";
         into.seed = uint32_t(*seed);
         *tuned = true;
         return std::string();
       }},
  };
  game.check = [&into, tuned](const engine::LaunchOptions& o) -> std::string {
    // This tests whether days was set, not its number: a bare --autoplay stores 0 and passes.
    if (*tuned && !into.days) return "--autoplay-mistakes, --autoplay-videos and --autoplay-seed apply to --autoplay";
    if (into.days && (o.script || o.screenshot || o.demo))
      return "--autoplay plays the game by itself; it does not go with --script, --screenshot or --demo";
    return "";
  };
  return game;
}

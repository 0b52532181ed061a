/*
 * Turns command-line words into LaunchOptions and builds the usage text from the same option
 * tables, so parsing and help stay in step. The parser walks the words left to right, finds each
 * in the engine's table or the game's, takes the next word as its value where the option has one,
 * and passes that to the option's handler. Checks across options run after the last word, the
 * game's before the engine's. The first problem ends parsing with its message and no options.
 */
#include "engine/app/launch_options.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string_view>

#include "engine/app/parse_number.h"

namespace engine {
namespace {

// Inclusive: a side of 16384 passes, 16385 is refused.
constexpr int kLargestSide = 16384;

// Each handler checks its value and stores it; it returns what is wrong, or "".
struct OptionRule {
  // Holds the leading dashes too, because it is compared with the whole argument; "--size=540x960"
  // therefore doesn't match "--size".
  std::string_view name;
  std::string_view value;  // "" for a switch
  bool valueOptional = false;  // the value may be left out (then the handler gets "")
  std::string_view help;
  std::function<std::string(LaunchOptions&, const std::string&)> apply;
};

// Cuts "540x960" at the first x, index 3, into 540 and 960. o.size is written only after both
// sides pass, so a refused value leaves it as it was.
std::string readSize(LaunchOptions& o, const std::string& v) {
  const auto x = v.find('x');
  if (x == std::string::npos) return "--size wants WIDTHxHEIGHT, like 540x960, not \"" + v + "\"";
  const auto w = parseInteger(std::string_view(v).substr(0, x));
  const auto h = parseInteger(std::string_view(v).substr(x + 1));
  if (!w || !h) return "--size wants WIDTHxHEIGHT in whole pixels, like 540x960, not \"" + v + "\"";
  if (*w < 1 || *h < 1 || *w > kLargestSide || *h > kLargestSide)
    return "--size " + v + ": each side must be between 1 and " + std::to_string(kLargestSide);
  o.size = glm::ivec2(*w, *h);
  return "";
}

std::string readAfter(LaunchOptions& o, const std::string& v) {
  const auto s = parseFiniteNumber(v);
  if (!s || *s < 0) return "--after wants a number of seconds (0 or more), not \"" + v + "\"";
  o.after = *s;
  return "";
}

// A switch that sets one flag.
OptionRule flag(std::string_view name, std::string_view help, bool LaunchOptions::*field) {
  // The lambda copies the member pointer, so the handler still works from the table after this
  // call has returned.
  return {name, "", false, help, [field](LaunchOptions& o, const std::string&) {
            o.*field = true;
            return std::string();
          }};
}

// An option whose value (a file or a folder) is stored as given; it must not be empty.
template <class Value>
OptionRule named(std::string_view name, std::string_view value, std::string_view help,
                 std::optional<Value> LaunchOptions::*field) {
  // The handler keeps name as a view, not a copy, so the caller must pass text that outlives the
  // table, as string literals do.
  return {name, value, false, help, [name, field](LaunchOptions& o, const std::string& v) {
            if (v.empty()) return std::string(name) + " wants a non-empty value";
            o.*field = Value(v);
            return std::string();
          }};
}

const std::array<OptionRule, 11>& optionTable() {
  // Built on the first call and shared from then on. The array size must match the entries: a
  // larger one would leave a rule with an empty name and no handler, and calling that handler
  // would throw.
  static const std::array<OptionRule, 11> table{{
      flag("--headless", "run without a window, on the virtual clock (60 frames a second)", &LaunchOptions::headless),
      {"--size", "WxH", false, "window size (desktop) or screen size (headless) in pixels", readSize},
      flag("--fullscreen", "fill the screen", &LaunchOptions::fullscreen),
      named("--data-dir", "DIR", "folder for saved progress instead of the user data folder", &LaunchOptions::dataDir),
      named("--content-dir", "DIR", "folder of the game's content instead of the one installed with it",
            &LaunchOptions::contentDir),
      named("--script", "FILE|-", "run automation commands from FILE, or from standard input with -",
            &LaunchOptions::script),
      named("--screenshot", "FILE", "write a PNG of the frame after --after seconds, then quit",
            &LaunchOptions::screenshot),
      {"--after", "SECONDS", false, "how long to run before --screenshot (default 0)", readAfter},
      flag("--demo", "show the demo scene", &LaunchOptions::demo),
      named("--analytics", "FILE", "append analytics events to FILE", &LaunchOptions::analyticsFile),
      flag("--help", "show this text", &LaunchOptions::help),
  }};
  return table;
}

// An option of either table: the engine's, or the game's.
struct Found {
  const OptionRule* engine = nullptr;
  const GameOption* game = nullptr;
  explicit operator bool() const { return engine || game; }
  // Call this and valueOptional() only on a found option: when engine is null, game is
  // dereferenced without a check.
  std::string_view value() const { return engine ? engine->value : std::string_view(game->value); }
  bool valueOptional() const { return engine ? engine->valueOptional : game->valueOptional; }
};

Found findOption(std::string_view name, const GameOptions& game) {
  // The engine's table is searched first, so its rule wins when a game option has the same name.
  for (const auto& rule : optionTable())
    if (rule.name == name) return {.engine = &rule};
  // The result points into game.options, so that list must stay alive and unchanged while the
  // result is used.
  for (const GameOption& option : game.options)
    if (option.name == name) return {.game = &option};
  return {};
}

// Options that only make sense together, or not together.
std::string checkCombinations(const LaunchOptions& o, bool afterGiven) {
  if (afterGiven && !o.screenshot) return "--after only applies to --screenshot";
  if (o.screenshot && o.script) return "--screenshot and --script do not go together; use the script's shot command";
  return "";
}

void addUsageLine(std::string& text, std::string_view name, std::string_view value, std::string_view help) {
  std::string left = "  " + std::string(name);
  if (!value.empty()) left += " " + std::string(value);
  // Pads the left part to 24 columns so the help texts line up: "  --size WxH" is 12 characters
  // and gets 12 spaces. A left part of 24 or more still gets one space before its help.
  left.resize(std::max<size_t>(left.size() + 1, 24), ' ');
  text += left + std::string(help) + "\n";
}

}  // namespace

LaunchParse parseLaunchOptions(const std::vector<std::string>& args, const GameOptions& game) {
  LaunchOptions options;
  // Kept apart from the value, since "--after 0" would look the same as the default.
  bool afterGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Found rule = findOption(arg, game);
    if (!rule) return {std::nullopt, "unknown option \"" + arg + "\""};
    std::string value;
    // A switch takes no value, so the word after it is looked up as an option in its own right.
    if (!rule.value().empty()) {
      // A following option is a forgotten value, not a file called "--headless".
      const bool given = i + 1 < args.size() && !findOption(args[i + 1], game);
      if (given)
        value = args[++i];
      else if (!rule.valueOptional())
        return {std::nullopt, arg + " needs a value: " + arg + " " + std::string(rule.value())};
    }
    // A game option without a handler is accepted and nothing is stored for it here. A repeated
    // engine option runs its handler again, so after "--size 1x1 --size 2x2" the size is 2x2.
    const std::string error = rule.engine ? rule.engine->apply(options, value)
                              : rule.game->apply ? rule.game->apply(value)
                                                 : std::string();
    // Game handlers that ran for earlier words are not undone when a later word fails.
    if (!error.empty()) return {std::nullopt, error};
    afterGiven = afterGiven || arg == "--after";
  }
  if (std::string error = game.check ? game.check(options) : std::string(); !error.empty()) return {std::nullopt, error};
  if (std::string error = checkCombinations(options, afterGiven); !error.empty()) return {std::nullopt, error};
  return {options, ""};
}

LaunchParse parseLaunchOptions(int argc, const char* const* argv, const GameOptions& game) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parseLaunchOptions(args, game);
}

std::string launchUsage(const std::string& program, const GameOptions& game) {
  std::string text = "usage: " + program + " [options]\n";
  for (const auto& rule : optionTable()) addUsageLine(text, rule.name, rule.value, rule.help);
  for (const GameOption& option : game.options) addUsageLine(text, option.name, option.value, option.help);
  return text;
}

}  // namespace engine

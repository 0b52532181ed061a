#pragma once
// How the game was started: the command line, parsed once and kept as an engine service so
// that any code can read it (the data folder, the analytics file, whether a script drives),
// and what the game says of itself, which no command line sets. A game adds options of its own
// (GameOptions): the engine parses them beside its own, lists them in the usage text and hands
// each value to the game.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/service.h"

namespace engine {

struct LaunchOptions final : Service {
  bool headless = false;
  std::optional<glm::ivec2> size;  // --size WxH: the window (desktop) or the screen (headless)
  bool fullscreen = false;
  std::optional<std::filesystem::path> dataDir;  // overrides the user data folder
  std::optional<std::filesystem::path> contentDir;  // overrides the content found beside the game
  std::optional<std::string> script;             // a file, or "-" for standard input
  std::optional<std::string> screenshot;         // a PNG written after `after` seconds
  double after = 0;
  bool demo = false;
  std::optional<std::filesystem::path> analyticsFile;
  bool help = false;

  // Set by the game: the window's title, and the folder of its own files below the user data
  // home ($XDG_DATA_HOME or ~/.local/share) unless --data-dir names one.
  std::string title;
  std::string dataFolderName;

  bool scriptFromStdin() const { return script && *script == "-"; }
};

struct LaunchParse {
  std::optional<LaunchOptions> options;  // empty when the command line is wrong
  std::string error;                     // what is wrong, for people
};

// One option of the game's own. `apply` checks the value and keeps it where the game wants it;
// it returns what is wrong, or "".
struct GameOption {
  std::string name;
  std::string value;           // its value's name in the usage text; "" for a switch
  bool valueOptional = false;  // the value may be left out (then `apply` gets "")
  std::string help;
  std::function<std::string(const std::string& value)> apply;
};

// The game's options, and its check of how they go with each other and with the engine's,
// once every option is read (what is wrong, or "").
struct GameOptions {
  std::vector<GameOption> options;
  std::function<std::string(const LaunchOptions&)> check;
};

// `args` without the program name.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args, const GameOptions& game = {});
LaunchParse parseLaunchOptions(int argc, const char* const* argv, const GameOptions& game = {});

// The usage text, one option a line: the engine's, then the game's.
std::string launchUsage(const std::string& program, const GameOptions& game = {});

}  // namespace engine

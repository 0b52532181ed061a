#pragma once
// How the game was started: the command line, parsed once and kept as an engine service so
// that any code can read it (the data folder, the analytics file, whether a script drives),
// and what the game says of itself, which no command line sets.
#include <filesystem>
#include <cstdint>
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
  // --autoplay [DAYS]: the game plays DAYS days by itself (0: every day of the stage file).
  std::optional<int> autoplayDays;
  double autoplayMistakes = 0;   // chance that a pick is a wrong product
  double autoplayVideos = 0.25;  // chance that a reward is taken with a rewarded video
  uint32_t autoplaySeed = 1;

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

// `args` without the program name.
LaunchParse parseLaunchOptions(const std::vector<std::string>& args);
LaunchParse parseLaunchOptions(int argc, const char* const* argv);

// The usage text, one option a line.
std::string launchUsage(const std::string& program);

}  // namespace engine

#pragma once
// The bot's command-line options, the game's own beside the engine's:
//   --autoplay [DAYS]       play DAYS days by itself (none given: every day of the stage file)
//   --autoplay-mistakes P   the chance that a pick is a wrong product (default 0)
//   --autoplay-videos P     the chance that a reward is taken with a video (default 0.25)
//   --autoplay-seed N       the seed of its choices (default 1)
//
//   AutoplayOptions autoplay;
//   engine::LaunchParse parsed = engine::parseLaunchOptions(argc, argv, AutoplayLaunchOptions(autoplay));
#include <cstdint>
#include <optional>

#include "engine/app/launch_options.h"

struct AutoplayOptions {
  std::optional<int> days;  // set by --autoplay; 0: every day of the stage file
  double mistakes = 0;
  double videos = 0.25;
  uint32_t seed = 1;
};

// The four options, parsed into `into`, which must outlive the parse.
engine::GameOptions AutoplayLaunchOptions(AutoplayOptions& into);

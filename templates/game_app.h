#pragma once
// What every build of the game runs: the store (or the demo scene), the self-play for runs
// without a display, the preference file, and the outside services' leftovers checked at the end.
#include "autoplay/autoplay_options.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"

// The demo scene with --demo; the bot with --autoplay (the game's own options, apart).
engine::AppSetup gameAppSetup(const engine::LaunchOptions& options, const AutoplayOptions& autoplay = {});

#pragma once
// What every build of the game runs: the store (or the demo scene), the self-play for runs
// without a display, the preference file, and the outside services' leftovers checked at the end.
#include "autoplay/autoplay_options.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"

// The store, played by a person (or a page's script): no demo, no self-play. The browser's
// build asks for this alone, so the demo scene and the bots stay out of its download.
engine::AppSetup storeAppSetup();

// The demo scene with --demo; the bot with --autoplay (the game's own options, apart).
engine::AppSetup gameAppSetup(const engine::LaunchOptions& options, const AutoplayOptions& autoplay = {});

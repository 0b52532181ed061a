#pragma once
// Runs the app inside the browser's own frame loop: the run is started, then one frame is
// made at each animation frame of the page. The call returns at once; the run, the frontend and
// the driver bridge live on until the loop ends.
//
// The page drives the game through the automation driver: `Module.driveGame(line)` (see
// web/page/pre.js) hands a line to the driver, and the driver's JSON answer comes back to the
// page's `Module.driverAnswer(text)`.
#include <memory>

#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/run_app.h"

namespace engine {

// False, with the reason on standard error, when the run cannot start.
bool runInBrowser(const LaunchOptions& options, std::unique_ptr<Frontend> frontend, AppSetup setup);

}  // namespace engine

#pragma once
// The game playing itself in this process, as --autoplay does, on the virtual clock: an
// AutoplayRun drives the automation driver frame by frame until it has nothing more to do.
//   AutoplayRun run({.days = 5});
//   if (!playInProcess(engine, run)) ...  // ran out of game time
#include <memory>

#include "autoplay/autoplay_run.h"
#include "engine/app/driver.h"
#include "engine/app/script_source.h"
#include "engine/engine.h"

// Frames of 1/60 s until the run ends; false if `seconds` of game time pass first.
inline bool playInProcess(engine::Engine& engine, AutoplayRun& run, double seconds = 3000) {
  constexpr double kFrame = 1.0 / 60;
  engine::Driver driver(engine, std::make_unique<engine::ScriptGenerator>([&run] { return run.next(); }),
                        [&engine, &run](const nlohmann::ordered_json& answer) { run.answered(engine, answer); });
  for (double t = 0; t < seconds && !driver.finished(); t += kFrame) {
    driver.beforeFrame(false);
    engine.step(kFrame);
    driver.afterFrame(kFrame);
  }
  return driver.finished();
}

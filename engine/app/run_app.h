#pragma once
// The application: one engine on one frontend, the scene built, and the frame loop run until
// the script ends, the game quits, the window closes or a signal arrives. Preferences are
// flushed at the end, however the run ends.
//
// Who drives: a --script; else --screenshot (run --after seconds, save, quit); else, headless,
// the self-playing demo given in the setup; else a person at the window.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"

namespace engine {

class Engine;

// How a run's loop ended.
enum class LoopEnd { ScriptDone, GameQuit, WindowClosed, Signal };

// The frame loop. `driver` may be null: then it runs until the game quits, the window is
// closed or a signal comes.
LoopEnd runLoop(Engine& engine, Frontend& frontend, Driver* driver);

struct SelfPlay {
  std::vector<std::string> commands;
  DriverAnswerSink narrate;             // a readable line per answer
  std::function<void(Engine&)> summary;  // after the run
};

struct AppSetup {
  std::function<void(Engine&)> buildScene;
  // The game executable keeps preferences in a file in the user data folder (or --data-dir);
  // off, they stay in memory.
  bool persistentPreferences = false;
  std::optional<SelfPlay> selfPlay;  // played by headless runs without a script
};

// The process's exit status: 0, 1 when a command, the screenshot or saving failed or the data
// folder is in use by another copy, 2 when the script or the content cannot be found, 130
// after an interrupt.
int runApp(const LaunchOptions& options, Frontend& frontend, AppSetup setup);

}  // namespace engine

#pragma once
// The application: one engine on one frontend, the scene built, and the frame loop run until
// the script ends, the game quits, the window closes or a signal arrives. Preferences are
// flushed at the end, however the run ends.
//
// Who drives: a --script; else --screenshot (run --after seconds, save, quit); else, headless
// (or in the window when the setup asks), the self-playing run given in the setup; else a
// person at the window.
//
// A run that could not save what it meant to (the preferences, or what the setup lists as
// unwritten) says so and fails, and its summary, written after the saving, can tell.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/driver.h"
#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/script_source.h"

namespace engine {

class Engine;
class PreferenceStorage;

// How a run's loop ended.
enum class LoopEnd { ScriptDone, GameQuit, WindowClosed, Signal };

// The frame loop. `driver` may be null: then it runs until the game quits, the window is
// closed or a signal comes.
LoopEnd runLoop(Engine& engine, Frontend& frontend, Driver* driver);

// The same loop one frame at a time, for a platform whose own loop calls back each frame.
class FrameStepper {
 public:
  FrameStepper(Engine& engine, Frontend& frontend, Driver* driver);
  ~FrameStepper();
  FrameStepper(const FrameStepper&) = delete;
  FrameStepper& operator=(const FrameStepper&) = delete;

  // One frame; how the loop ended once it has, else nullopt.
  std::optional<LoopEnd> step();
  // The signal that ended the loop; 0 when none came.
  int signal() const;

 private:
  struct Signals;
  Engine& engine_;
  Frontend& frontend_;
  Driver* driver_;
  std::unique_ptr<Signals> signals_;
};

// What the end of a run managed to save.
struct RunSaving {
  bool preferences = false;  // the preference store reached its storage
};

struct SelfPlay {
  std::vector<std::string> commands;
  DriverAnswerSink narrate;                               // a readable line per answer
  std::function<void(Engine&, const RunSaving&)> summary;  // after the run and its saving
  // When set, the commands are made one at a time by this instead (see ScriptGenerator).
  ScriptGenerator::Next generate = nullptr;
  // After the summary: whether the play found something wrong with the game; that fails the run.
  std::function<bool()> failed = nullptr;
  // Plays in the window too (at the window's real pace, for a person to watch), not only headless.
  bool inWindow = false;
};

struct AppSetup {
  std::function<void(Engine&)> buildScene;
  // The game executable keeps preferences in a file in the user data folder (or --data-dir);
  // off, they stay in memory.
  bool persistentPreferences = false;
  // Given the preference file's storage, the one to use: a platform may keep the bytes further
  // (a browser copies them to its persistent storage after each write). Unset: the file alone.
  std::function<std::unique_ptr<PreferenceStorage>(std::unique_ptr<PreferenceStorage> file)> keepPreferences;
  std::optional<SelfPlay> selfPlay;  // played by headless runs without a script
  // After the run: what the game could not write (its analytics file, say), one line each
  // for people; each is said on standard error and fails the run.
  std::function<std::vector<std::string>(Engine&)> unwritten;
  // Commands from outside the process (a page's script), when no --script is given; their
  // answers go to `answers`.
  std::unique_ptr<ScriptSource> remote;
  DriverAnswerSink answers;
  // A line for standard output once the run has its data folder and is about to play; a run
  // that stops before (another copy holds the folder) says only why.
  std::string greeting;
};

// The process's exit status: 0, 1 when a command, reading the script, the screenshot or
// saving failed or the data folder is in use by another copy, 2 when the script or the
// content cannot be found, 128 + the signal's number after a signal (130 after Ctrl-C, 143
// after a polite kill).
int runApp(const LaunchOptions& options, Frontend& frontend, AppSetup setup);

// runApp in three steps, for a platform that owns the loop: start, a frame at each call, and
// the end with its saving. The frontend must outlive the run.
class AppRun {
 public:
  // The run, or the exit status when it cannot start.
  static std::unique_ptr<AppRun> start(const LaunchOptions& options, Frontend& frontend, AppSetup setup,
                                       int& exitStatus);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  std::optional<LoopEnd> frame() { return stepper_->step(); }
  // Saves what the run keeps and gives the exit status.
  int finish(LoopEnd end);
  Engine& engine() { return *engine_; }

 private:
  AppRun() = default;
  AppSetup setup_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Driver> driver_;
  const SelfPlay* selfPlay_ = nullptr;
  std::unique_ptr<FrameStepper> stepper_;
};

}  // namespace engine

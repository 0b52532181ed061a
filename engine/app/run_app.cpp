#include "engine/app/run_app.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "engine/app/quit_signals.h"
#include "engine/engine.h"
#include "engine/files/file_lock.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/prefs/file_preference_storage.h"
#include "engine/prefs/preference_service.h"
#include "engine/prefs/user_data_dir.h"
#include "engine/render/scene_drawer.h"

namespace engine {
namespace {

// The data folder stays locked while a game uses it: a second copy saving over the first one's
// progress would lose what the first one earned.
struct DataFolderLock final : Service {
  explicit DataFolderLock(const std::filesystem::path& folder) : lock(folder / "lock") {}
  FileLock lock;
};

// Where the store lives; false (after saying why) when an explicit folder cannot be used or
// another copy of the game is using the folder.
bool installPreferences(Engine& engine, const LaunchOptions& options, const AppSetup& setup) {
  const auto folder = userDataDir(options.dataFolderName, options.dataDir);
  if (!folder) {
    if (options.dataDir) {
      std::fprintf(stderr, "--data-dir %s cannot be used (see the log above)\n", options.dataDir->string().c_str());
      return false;
    }
    std::fprintf(stderr, "No user data folder: progress is kept in memory only and lost at exit.\n");
    // Still true, since no folder was asked for by name: the game starts, but neither the lock nor
    // a file-backed PreferenceService is installed.
    return true;
  }
  // Taken before the store reads anything; installed first, so released after the last save.
  const FileLock& lock = engine.install(std::make_unique<DataFolderLock>(*folder)).lock;
  if (lock.heldElsewhere()) {
    std::fprintf(stderr,
                 "The game is already running with the data folder %s; close it there first, "
                 "or give this one another --data-dir.\n",
                 folder->c_str());
    return false;
  }
  if (!lock.held()) {
    std::fprintf(stderr, "Cannot lock the data folder %s (%s); give another one with --data-dir.\n", folder->c_str(),
                 std::generic_category().message(lock.error()).c_str());
    return false;
  }
  std::unique_ptr<PreferenceStorage> storage = std::make_unique<FilePreferenceStorage>(*folder / kPreferencesFileName);
  if (setup.keepPreferences) storage = setup.keepPreferences(std::move(storage));
  engine.install(std::make_unique<PreferenceService>(std::move(storage)));
  return true;
}

// The content folder: --content-dir, or the one installed with the game; empty (after saying
// what to do) when there is none, rather than a run that finds no clip and no template.
std::optional<std::filesystem::path> chooseContentDir(const LaunchOptions& options) {
  std::string problem;
  auto dir = findContentDir(options.contentDir, problem);
  if (dir) return dir;
  if (options.contentDir)
    std::fprintf(stderr, "--content-dir %s; give the folder that holds the game's content.\n", problem.c_str());
  else
    std::fprintf(stderr, "The game's content cannot be found: %s. Reinstall the game, or give its content folder "
                         "with --content-dir DIR.\n", problem.c_str());
  return std::nullopt;
}

// The --screenshot run reports only what matters to a person.
void reportScreenshot(const nlohmann::ordered_json& answer) {
  // An answer with no "ok" field counts as a success, and the successful "wait" and "quit" answers
  // print nothing.
  if (!answer.value("ok", true))
    std::fprintf(stderr, "%s\n", answer.value("error", std::string()).c_str());
  else if (answer.value("cmd", std::string()) == "shot")
    std::printf("Saved the screenshot to %s\n", answer.value("file", std::string()).c_str());
}

// The first source that applies wins: script, screenshot, self-play. Null means that nothing is
// automated. The self-play commands are copied into the driver's source, since `selfPlay` is const
// and finish still reads it.
std::unique_ptr<Driver> makeDriver(Engine& engine, const LaunchOptions& options, Frontend& frontend,
                                   std::unique_ptr<ScriptSource> script, const SelfPlay* selfPlay) {
  DriverOptions driving{frontend.framesPerSecond(), frontend.screenshots()};
  if (script) return std::make_unique<Driver>(engine, std::move(script), printDriverAnswer, driving);
  if (options.screenshot) {
    // At least one frame, so that there is a picture to save.
    const double seconds = std::max(options.after, 1.0 / frontend.framesPerSecond());
    // At 60 frames a second with `after` 0, the larger value is 1/60, which std::to_string writes
    // with six decimals: the script is "wait 0.016667", the shot, then "quit".
    std::vector<std::string> lines{"wait " + std::to_string(seconds), "shot " + *options.screenshot, "quit"};
    return std::make_unique<Driver>(engine, std::make_unique<ScriptLines>(std::move(lines)), reportScreenshot, driving);
  }
  if (selfPlay) {
    std::unique_ptr<ScriptSource> lines;
    if (selfPlay->generate)
      lines = std::make_unique<ScriptGenerator>(selfPlay->generate);
    else
      lines = std::make_unique<ScriptLines>(selfPlay->commands);
    return std::make_unique<Driver>(engine, std::move(lines), selfPlay->narrate, driving);
  }
  return nullptr;
}

}  // namespace

struct FrameStepper::Signals {
  QuitSignals caught;
};

FrameStepper::FrameStepper(Engine& engine, Frontend& frontend, Driver* driver)
    : engine_(engine), frontend_(frontend), driver_(driver), signals_(std::make_unique<Signals>()) {}

// Defined here, where Signals is complete, as the unique_ptr to it cannot be destroyed from the
// header's bare declaration.
FrameStepper::~FrameStepper() = default;

int FrameStepper::signal() const { return signals_->caught.signal(); }

std::optional<LoopEnd> FrameStepper::step() {
  auto stop = [&](LoopEnd end, const char* why) {
    if (driver_ && !driver_->finished()) driver_->abandon(why);
    return end;
  };
  if (signals_->caught.caught()) return stop(LoopEnd::Signal, "interrupted");
  const std::optional<double> seconds = frontend_.beginFrame(engine_);
  if (!seconds) return stop(LoopEnd::WindowClosed, "the window was closed");
  if (engine_.service<Application>().asleep()) return std::nullopt;  // no game time, no drawing
  if (driver_) {
    driver_->beforeFrame(frontend_.scriptMayBlock());
    if (driver_->finished()) return LoopEnd::ScriptDone;
    if (signals_->caught.caught()) return std::nullopt;  // a signal broke the wait for a line
  }
  engine_.step(*seconds);
  frontend_.endFrame(engine_);
  if (driver_) driver_->afterFrame(*seconds);
  if (engine_.service<Application>().quitRequested()) return stop(LoopEnd::GameQuit, "the game quit");
  if (driver_ && driver_->finished()) return LoopEnd::ScriptDone;
  return std::nullopt;
}

LoopEnd runLoop(Engine& engine, Frontend& frontend, Driver* driver) {
  FrameStepper stepper(engine, frontend, driver);
  for (;;)
    if (const std::optional<LoopEnd> end = stepper.step()) return *end;
}

int runApp(const LaunchOptions& options, Frontend& frontend, AppSetup setup) {
  int status = 0;
  std::unique_ptr<AppRun> run = AppRun::start(options, frontend, std::move(setup), status);
  if (!run) return status;
  for (;;)
    if (const std::optional<LoopEnd> end = run->frame()) return run->finish(*end);
}

std::unique_ptr<AppRun> AppRun::start(const LaunchOptions& options, Frontend& frontend, AppSetup setup,
                                      int& exitStatus) {
  exitStatus = 0;
  // Under a file-size limit (ulimit -f) the write that crosses it would end the process; with
  // the signal ignored that write fails with EFBIG, and each writer keeps what it had.
  std::signal(SIGXFSZ, SIG_IGN);
  // Likewise a reader that has gone (`game | head`): the write fails with EPIPE and the run ends
  // through its own error path, after the flush, instead of being killed mid-frame.
  std::signal(SIGPIPE, SIG_IGN);
  if (options.screenshot && !frontend.screenshots()) {
    std::fprintf(stderr,
                 "--screenshot: this run is %s and draws nothing, so there is no frame to save; "
                 "run it on a display\n",
                 frontend.name());
    exitStatus = 1;
    return nullptr;
  }
  std::unique_ptr<ScriptSource> script;
  if (options.script) {
    std::string error;
    script = ScriptStream::open(*options.script, error);
    if (!script) {
      std::fprintf(stderr, "--script: %s\n", error.c_str());
      exitStatus = 2;
      return nullptr;
    }
  }

  const auto contentDir = chooseContentDir(options);
  if (!contentDir) {
    exitStatus = 2;
    return nullptr;
  }

  std::unique_ptr<AppRun> run(new AppRun);
  run->setup_ = std::move(setup);
  EngineOptions engineOptions;
  engineOptions.contentDir = *contentDir;
  engineOptions.screenWidth = frontend.screenSize().x;
  engineOptions.screenHeight = frontend.screenSize().y;
  run->engine_ = std::make_unique<Engine>(engineOptions);
  Engine& engine = *run->engine_;
  engine.service<Screen>().fullscreen = options.fullscreen;
  engine.install(std::make_unique<LaunchOptions>(options));
  if (run->setup_.persistentPreferences && !installPreferences(engine, options, run->setup_)) {
    exitStatus = 1;
    return nullptr;
  }
  if (!run->setup_.greeting.empty()) std::printf("%s\n", run->setup_.greeting.c_str());
  if (run->setup_.persistentPreferences) {
    // A player who leaves may never come back (the page closed, the app killed in the background).
    engine.service<Application>().onSleepChange([&engine](bool asleep) {
      if (asleep) engine.service<PreferenceService>().prefs().flush();
    });
  }
  engine.service<Input>();
  engine.service<DriverCommands>();
  // A scene of UI alone, with no mesh, is drawn too; a run that draws nothing fills no list.
  engine.service<SceneDrawer>().fillsFrames = frontend.draws();
  frontend.installServices(engine);
  if (run->setup_.buildScene) run->setup_.buildScene(engine);

  const bool selfPlaying = run->setup_.selfPlay && (options.headless || run->setup_.selfPlay->inWindow) && !options.script &&
                           !options.screenshot;
  run->selfPlay_ = selfPlaying ? &*run->setup_.selfPlay : nullptr;
  if (!script && !options.screenshot && !run->selfPlay_ && run->setup_.remote) {
    DriverOptions driving{frontend.framesPerSecond(), frontend.screenshots()};
    DriverAnswerSink answers = run->setup_.answers ? run->setup_.answers : printDriverAnswer;
    run->driver_ = std::make_unique<Driver>(engine, std::move(run->setup_.remote), std::move(answers), driving);
  } else {
    run->driver_ = makeDriver(engine, options, frontend, std::move(script), run->selfPlay_);
  }
  run->stepper_ = std::make_unique<FrameStepper>(engine, frontend, run->driver_.get());
  return run;
}

// Needs the complete Engine type, which the header only declares. Members go in reverse order: the
// stepper, then the driver, then the engine they use.
AppRun::~AppRun() = default;

int AppRun::finish(LoopEnd end) {
  Engine& engine = *engine_;
  bool failed = driver_ && driver_->failures() > 0;
  RunSaving saving;
  Preferences& prefs = engine.service<PreferenceService>().prefs();
  saving.preferences = prefs.flush();
  if (!saving.preferences) {
    if (prefs.savingDisabled())
      std::fprintf(stderr, "Nothing was saved this run: %s (see the log above).\n", prefs.savingDisabled()->c_str());
    else
      std::fprintf(stderr, "The preferences could not be saved (see the log above).\n");
  }
  const std::vector<std::string> unwritten = setup_.unwritten ? setup_.unwritten(engine) : std::vector<std::string>{};
  for (const std::string& what : unwritten) std::fprintf(stderr, "%s\n", what.c_str());
  failed = failed || !saving.preferences || !unwritten.empty();
  if (selfPlay_ && selfPlay_->summary) selfPlay_->summary(engine, saving);
  failed = failed || (selfPlay_ && selfPlay_->failed && selfPlay_->failed());
  if (end == LoopEnd::Signal) return exitStatusAfter(stepper_->signal());
  return failed ? 1 : 0;
}

}  // namespace engine

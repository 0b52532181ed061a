// The run loop and the app around it: how a run ends, and the exit status it gives.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/script_inbox.h"
#include "engine/assets.h"
#include "engine/files/file_lock.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/prefs/preference_service.h"
#include "engine/prefs/user_data_dir.h"
#include "testkit/temp_folder.h"
#include "tests/app/driver_fixture.h"

namespace {

// A frontend whose window is closed after a number of frames.
class ClosingFrontend final : public engine::Frontend {
 public:
  explicit ClosingFrontend(int frames) : framesLeft_(frames) {}
  const char* name() const override { return "closing"; }
  glm::ivec2 screenSize() const override { return {540, 960}; }
  bool scriptMayBlock() const override { return true; }
  std::optional<double> beginFrame(engine::Engine&) override {
    // The count is tested before it is lowered, so ClosingFrontend(10) lets ten frames begin and
    // the eleventh call returns nullopt, which runLoop reports as WindowClosed. The count stays
    // below one from then on, so a further call would end the run as well.
    if (framesLeft_-- <= 0) return std::nullopt;
    return 1.0 / 60;
  }
  void endFrame(engine::Engine&) override {}

 private:
  int framesLeft_;
};

// Sends the process `signal` in its third frame, as a person's Ctrl-C or a polite kill would.
struct Interrupter final : engine::Cloneable<Interrupter> {
  int signal = SIGTERM;
  void onFrame() override {
    // std::raise delivers the signal to this thread before it returns, so the app must already
    // have a handler in place by frame 3; under the default action SIGINT and SIGTERM would end
    // the whole test program.
    if (engine::Engine::current().time().frameNumber == 3) std::raise(signal);
  }
};

// Asks the application to quit in its first frame.
struct Quitter final : engine::Cloneable<Quitter> {
  void onFrame() override { engine::Engine::current().service<engine::Application>().quit(); }
};

// Puts the game to sleep on its frames 3 to 7 (the window minimised) and closes after 12,
// counting the frames it was asked to draw.
class NappingFrontend final : public engine::Frontend {
 public:
  const char* name() const override { return "napping"; }
  glm::ivec2 screenSize() const override { return {540, 960}; }
  bool scriptMayBlock() const override { return true; }
  std::optional<double> beginFrame(engine::Engine& engine) override {
    // The count goes up first, so the first call sees 1, calls 1 to 12 begin a frame and call 13
    // closes the window.
    if (++frames_ > 12) return std::nullopt;
    // Set on every call, not just at the edges, so call 8 wakes the game again. Five of the twelve
    // frames (3, 4, 5, 6, 7) are slept through, which leaves seven for the loop to step and draw.
    engine.service<engine::Application>().setAsleep(frames_ >= 3 && frames_ <= 7);
    return 1.0 / 60;
  }
  void endFrame(engine::Engine&) override { ++drawn; }
  int drawn = 0;

 private:
  int frames_ = 0;
};

// In its first frame: changes a preference, leaves (asleep) and comes back at once, keeping
// what the storage held while it was away.
struct Leaver final : engine::Cloneable<Leaver> {
  // Set by the test once the component is in the scene; it must name the same file the run stores
  // its preferences in.
  std::filesystem::path file;
  // Shared with the test, which keeps a second owner: the text can still be read after the run,
  // whatever became of the scene and this component.
  std::shared_ptr<std::string> storedWhileAway = std::make_shared<std::string>();
  void onFrame() override {
    if (left_) return;
    left_ = true;
    engine::Engine& engine = engine::Engine::current();
    engine.service<engine::PreferenceService>().prefs().writeInt("Money", 120);
    auto& app = engine.service<engine::Application>();
    // The save has to be finished when this call returns, because the file is read right after it
    // and before waking. A save made only at the end of the run would leave the text read here
    // without the new value.
    app.setAsleep(true);
    *storedWhileAway = engine::test::readFile(file);
    // Waking within the same frame lets the rest of the script run as usual, since a sleeping game
    // gets no frames.
    app.setAsleep(false);
  }

 private:
  bool left_ = false;
};

// Counts the frames that found a frame draw list made (by the previous frame's drawing).
struct DrawListWatcher final : engine::Cloneable<DrawListWatcher> {
  // Static because the test has no hold on the component once the run is over. The counts
  // therefore outlive a run, and a test must set them to zero before it starts one.
  static inline int frames = 0, withList = 0;
  void onFrame() override {
    ++frames;
    // Asks with find, whose result can be tested, since a missing list is the expected case here.
    if (engine::Engine::current().find<engine::FrameDrawList>()) ++withList;
  }
};

}  // namespace

// The wait needs a full second, about sixty frames of 1/60, but the window closes after ten. The
// command in progress gets an answer with the reason; the tap behind it is never read, so it gets
// no answer and shows only in the failure count: 1 + 1 = 2.
TEST_F(DriverTest, ClosingTheWindowFailsTheCommandInProgressAndTheRest) {
  std::vector<Json> answers;
  engine::Driver driver(engine_, std::make_unique<engine::ScriptLines>(std::vector<std::string>{"wait 1", "tap 1 1"}),
                        [&](const nlohmann::ordered_json& a) { answers.push_back(Json::parse(a.dump())); });
  ClosingFrontend frontend(10);
  EXPECT_EQ(engine::runLoop(engine_, frontend, &driver), engine::LoopEnd::WindowClosed);
  // Stops the test here if there is no answer, as the next line indexes the first one.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["error"], "wait: the window was closed");
  EXPECT_EQ(driver.failures(), 2) << "the unread line counts as a failure too";
  EXPECT_TRUE(driver.finished());
}

TEST_F(DriverTest, TheGameQuittingEndsTheLoop) {
  scene().create("Quitter").add<Quitter>();
  std::vector<Json> answers;
  engine::Driver driver(engine_, std::make_unique<engine::ScriptLines>(std::vector<std::string>{"wait 1"}),
                        [&](const nlohmann::ordered_json& a) { answers.push_back(Json::parse(a.dump())); });
  engine::HeadlessFrontend frontend{engine::LaunchOptions{}};
  EXPECT_EQ(engine::runLoop(engine_, frontend, &driver), engine::LoopEnd::GameQuit);
  // The quit is called inside the first frame; that frame is still counted, and no second one is
  // stepped.
  EXPECT_EQ(engine_.time().frameNumber, 1u);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["error"], "wait: the game quit");
}

// Runs the whole app through runApp and keeps what it printed. Each test gets a fixture, and so a
// temporary folder, of its own, but several runs inside one test share the folder, and each run
// replaces `out` and `err`.
class RunAppTest : public ::testing::Test {
 protected:
  // The echo switch is a static setting that outlasts the test, so the destructor turns it back on
  // for whatever runs next.
  RunAppTest() { engine::Log::setEcho(false); }
  ~RunAppTest() override { engine::Log::setEcho(true); }

  // Runs the app headless with a script file holding `lines`; its exit status. Without a
  // setup of its own the scene only notes the screen size.
  int runScript(const std::string& lines, engine::LaunchOptions options = {},
                std::optional<engine::AppSetup> setup = std::nullopt) {
    const auto file = folder / "script.txt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // script is complete before the app opens it.
    std::ofstream(file) << lines;
    // Changes only this function's copy, so a test can use its own options again for another run.
    options.headless = true;
    options.script = file.string();
    return run(options, std::move(setup));
  }
  int run(const engine::LaunchOptions& options, std::optional<engine::AppSetup> setup = std::nullopt) {
    if (!setup) {
      setup.emplace();
      // `screen` keeps its initial zeros unless a scene is built, which lets a test tell that a
      // run stopped before that point.
      setup->buildScene = [this](engine::Engine& e) { screen = {e.service<engine::Screen>().width, e.service<engine::Screen>().height}; };
    }
    engine::HeadlessFrontend frontend(options);
    // The capture surrounds runApp alone, so `out` and `err` hold nothing from making the
    // frontend. Both captures must be collected before another run can start new ones.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = engine::runApp(options, frontend, std::move(*setup));
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return status;
  }
  // Preferences kept in a file of the data folder `dataDir`, after `buildScene`.
  static engine::AppSetup persistent(std::function<void(engine::Engine&)> buildScene = {}) {
    engine::AppSetup setup;
    setup.persistentPreferences = true;
    setup.buildScene = std::move(buildScene);
    return setup;
  }
  // Looks in the folder "data" only, so it serves the tests that pass exactly that folder as
  // dataDir.
  std::string storedPreferences() const { return engine::test::readFile(folder / "data" / engine::kPreferencesFileName); }

  engine::test::TempFolder folder;
  std::string out, err;
  glm::ivec2 screen{0};
};

TEST_F(RunAppTest, ExitStatusSaysWhetherEveryCommandWorked) {
  EXPECT_EQ(runScript("wait 0.1\nprefs\n"), 0) << err;
  // Each command is answered with one line on standard output, so two commands make two line
  // breaks.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;

  // The second of three commands fails: the status becomes 1, yet the third still runs, and all
  // three are answered.
  EXPECT_EQ(runScript("wait 0.1\nwait never\nprefs\n"), 1);
  EXPECT_NE(err.find("script line 2: wait: S must be a number"), std::string::npos) << err;
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3) << "the run goes on after a failure: " << out;
}

TEST_F(RunAppTest, RefusesWhatCannotBeDone) {
  engine::LaunchOptions missing;
  missing.headless = true;
  missing.script = (folder / "absent.txt").string();
  // A script that cannot be opened gives status 2, unlike the 1 of a run in which something
  // failed.
  EXPECT_EQ(run(missing), 2);
  EXPECT_NE(err.find("cannot open the script"), std::string::npos) << err;

  engine::LaunchOptions shot;
  shot.headless = true;
  shot.screenshot = (folder / "frame.png").string();
  EXPECT_EQ(run(shot), 1);
  EXPECT_NE(err.find("--screenshot: this run is headless and draws nothing"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(*shot.screenshot));
}

TEST_F(RunAppTest, TheScreenTakesTheSizeAndTheOptionsStayReadable) {
  engine::LaunchOptions options;
  options.size = glm::ivec2(1080, 1920);
  options.analyticsFile = folder / "events.jsonl";
  // Empty until the scene is built, so a run that never got there could not pass the comparison
  // below.
  std::optional<std::filesystem::path> seen;
  engine::AppSetup setup;
  setup.buildScene = [&](engine::Engine& e) {
    screen = {e.service<engine::Screen>().width, e.service<engine::Screen>().height};
    seen = e.service<engine::LaunchOptions>().analyticsFile;
  };
  EXPECT_EQ(runScript("quit\n", options, std::move(setup)), 0) << err;
  EXPECT_EQ(screen, glm::ivec2(1080, 1920));
  EXPECT_EQ(seen, folder / "events.jsonl");
}

// Nothing draws headless, so nothing is put in a draw list either: a scene with a mesh, UI and
// effects costs a headless frame no drawing work.
TEST_F(RunAppTest, AHeadlessRunFillsNoDrawList) {
  engine::AppSetup setup;
  setup.buildScene = [](engine::Engine& e) {
    e.scene().create("Box").add<engine::MeshRenderer>();
    e.scene().create("Watcher").add<DrawListWatcher>();
  };
  // Set to zero here because the counts are static and would carry over from an earlier run in
  // this process.
  DrawListWatcher::frames = DrawListWatcher::withList = 0;
  EXPECT_EQ(runScript("wait 0.2\n", {}, std::move(setup)), 0) << err;
  // Shows that the watcher really ran over several frames; without this, zero lists found would
  // prove nothing.
  EXPECT_GT(DrawListWatcher::frames, 5);
  EXPECT_EQ(DrawListWatcher::withList, 0);
}

TEST_F(RunAppTest, PersistentPreferencesGoToTheDataFolderAtTheEnd) {
  engine::LaunchOptions options;
  options.dataDir = folder / "data";
  // Only changes the value through the service while the scene is built; putting it into the file
  // is left to the run.
  const auto setStage = [](engine::Engine& e) { e.service<engine::PreferenceService>().prefs().writeInt("Stage", 7); };
  EXPECT_EQ(runScript("wait 0.05\n", options, persistent(setStage)), 0) << err;
  EXPECT_NE(storedPreferences().find("Stage"), std::string::npos) << storedPreferences();
}

TEST(SleepingRun, WhileAsleepTheLoopStepsNoFrameAndDrawsNothing) {
  engine::Engine engine(engine::EngineOptions{});
  NappingFrontend frontend;
  // There is no driver and so no script: the frontend alone ends this loop, on its thirteenth
  // call.
  EXPECT_EQ(engine::runLoop(engine, frontend, nullptr), engine::LoopEnd::WindowClosed);
  // Twelve frames begun less the five asleep gives seven, both for the steps and for the drawing.
  EXPECT_EQ(engine.time().frameNumber, 7u);
  EXPECT_EQ(frontend.drawn, 7);
}

TEST_F(RunAppTest, GoingToSleepSavesThePreferencesAtOnce) {
  engine::LaunchOptions options;
  options.dataDir = folder / "data";
  std::shared_ptr<std::string> stored;
  const auto build = [&](engine::Engine& e) {
    Leaver& leaver = e.scene().create("Leaver").add<Leaver>();
    leaver.file = *options.dataDir / engine::kPreferencesFileName;
    // Takes a share of the text while the component is at hand; after the run the reference to it
    // may no longer be used.
    stored = leaver.storedWhileAway;
  };
  EXPECT_EQ(runScript("wait 0.1\n", options, persistent(build)), 0) << err;
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find("Money"), std::string::npos) << "stored while away: " << *stored;
}

// Without --data-dir the store lives in the folder the game names, below the user data home.
TEST_F(RunAppTest, WithoutADataDirThePreferencesGoToTheGamesOwnFolder) {
  const char* before = std::getenv("XDG_DATA_HOME");
  // Copies the value, because the pointer from getenv need not survive the setenv below. An empty
  // optional means the variable was not set at all, which is put back differently from a variable
  // set to nothing.
  const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
  ::setenv("XDG_DATA_HOME", (folder / "home").c_str(), 1);
  engine::LaunchOptions options;
  options.dataFolderName = "corner shop";
  const auto setStage = [](engine::Engine& e) { e.service<engine::PreferenceService>().prefs().writeInt("Stage", 7); };
  const int status = runScript("wait 0.05\n", options, persistent(setStage));
  // The environment belongs to the whole process, so it is put back as soon as the run is over,
  // before the results are checked.
  if (saved) ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(status, 0) << err;
  const auto file = folder / "home" / "corner shop" / engine::kPreferencesFileName;
  EXPECT_NE(engine::test::readFile(file).find("Stage"), std::string::npos) << file;
}

TEST_F(RunAppTest, AnInterruptEndsTheRunButStillSavesThePreferences) {
  // A shell tells which signal ended a run by 128 + its number.
  struct Ending {
    int signal, status;
  };
  // SIGINT is 2 and SIGTERM is 15, hence 128 + 2 = 130 and 128 + 15 = 143.
  for (const Ending ending : {Ending{SIGINT, 130}, Ending{SIGTERM, 143}}) {
    const int signal = ending.signal, status = ending.status;
    SCOPED_TRACE(strsignal(signal));
    engine::LaunchOptions options;
    // A folder for each signal, data-2 and data-15, so the second run cannot pass on the
    // preferences the first one left behind.
    options.dataDir = folder / ("data-" + std::to_string(signal));
    const auto build = [signal](engine::Engine& e) {
      e.service<engine::PreferenceService>().prefs().writeInt("Money", 120);
      e.scene().create("Interrupter").add<Interrupter>().signal = signal;
    };
    // The wait is far longer than the three frames before the signal, so the run ends by the
    // interrupt and not by reaching the end of its script.
    EXPECT_EQ(runScript("wait 60\n", options, persistent(build)), status);
    EXPECT_NE(out.find("wait: interrupted"), std::string::npos) << out;
    EXPECT_NE(engine::test::readFile(*options.dataDir / engine::kPreferencesFileName).find("Money"), std::string::npos);
  }
}

// A player leaving through the game's own quit: a clean end, everything saved.
TEST_F(RunAppTest, TheGameQuittingEndsTheRunWithThePreferencesSaved) {
  engine::LaunchOptions options;
  // Calls run without a script, so no command ends this run: the Quitter in the scene does.
  options.headless = true;
  options.dataDir = folder / "data";
  const auto build = [](engine::Engine& e) {
    e.service<engine::PreferenceService>().prefs().writeInt("SaveSkinBought3", 1);
    e.scene().create("Quitter").add<Quitter>();
  };
  EXPECT_EQ(run(options, persistent(build)), 0) << err;
  EXPECT_NE(storedPreferences().find("SaveSkinBought3"), std::string::npos) << storedPreferences();
}

TEST_F(RunAppTest, ADataFolderThatCannotBeMadeStopsTheRun) {
  std::ofstream(folder / "plain file") << "not a folder";
  engine::LaunchOptions options;
  // No folder can be made below a plain file, whatever rights the user running the test has.
  options.dataDir = folder / "plain file" / "data";
  EXPECT_EQ(runScript("quit\n", options, persistent()), 1);
  EXPECT_NE(err.find("--data-dir"), std::string::npos);
}

TEST_F(RunAppTest, ADataFolderInUseByAnotherCopyStopsTheRunBeforeTheStoreIsRead) {
  const auto data = folder / "data";
  std::filesystem::create_directories(data);
  engine::test::writeFile(data / engine::kPreferencesFileName, R"({"Money": 6000})");
  // A leftover for the store to tidy up: if the run read the store before it noticed the lock,
  // this file would be gone and the snapshots would differ.
  engine::test::writeFile(data / "prefs.json.tmp-Ab12Cd", "the store would remove this on reading");
  // Plays the other copy and holds the lock until the end of the test. It is taken before the
  // snapshot, so the lock file itself belongs to the state that must not change.
  const engine::FileLock otherCopy(data / "lock");
  ASSERT_TRUE(otherCopy.held());
  const auto before = engine::test::snapshot(data);

  engine::LaunchOptions options;
  options.dataDir = data;
  bool built = false;
  EXPECT_EQ(runScript("quit\n", options, persistent([&](engine::Engine&) { built = true; })), 1);
  EXPECT_NE(err.find("The game is already running with the data folder " + data.string() + ";"), std::string::npos)
      << err;
  // The refusal comes before the scene is built, not only before the saving.
  EXPECT_FALSE(built);
  EXPECT_EQ(engine::test::snapshot(data), before);
}

TEST_F(RunAppTest, TheContentComesFromContentDirOrTheRunStops) {
  std::filesystem::create_directories(folder / "content");
  engine::LaunchOptions options;
  options.contentDir = folder / "content";
  std::filesystem::path used;
  engine::AppSetup setup;
  setup.buildScene = [&](engine::Engine& e) { used = e.service<engine::Assets>().contentDir(); };
  EXPECT_EQ(runScript("quit\n", options, std::move(setup)), 0) << err;
  EXPECT_EQ(used, folder / "content");

  options.contentDir = folder / "absent";
  // This run has no setup of its own, so the fixture's would note the screen size. The first run
  // used a setup that leaves `screen` alone, so the zeros below can only mean that no scene was
  // built here.
  EXPECT_EQ(runScript("quit\n", options), 2);
  EXPECT_NE(err.find("--content-dir " + (folder / "absent").string() + " is not a folder"), std::string::npos) << err;
  EXPECT_EQ(screen, glm::ivec2(0)) << "no scene was built";
}

TEST_F(RunAppTest, AScriptThatCannotBeReadFailsTheRun) {
  engine::LaunchOptions options;
  options.headless = true;
  // A folder can be opened like a file and fails only when read. The error therefore comes from
  // the first read, with status 1, and not from opening the script, which would give 2.
  options.script = folder.path().string();
  EXPECT_EQ(run(options), 1);
  EXPECT_NE(err.find("cannot read the script \"" + folder.path().string() + "\": Is a directory"), std::string::npos)
      << err;
  EXPECT_EQ(out, "") << "no command ran, so nothing was answered";
}

// The summary comes after the saving and is told how it went; what could not be saved fails the run.
TEST_F(RunAppTest, TheSummaryFollowsTheSavingAndWhatWasNotSavedFailsTheRun) {
  struct Case {
    const char* name;
    bool folderTakenAway;                // the data folder goes during the run: the preferences cannot be saved
    std::vector<std::string> unwritten;  // what the game could not write
    int status;
    bool preferencesSaved;
    const char* says;  // on standard error
  };
  const std::vector<Case> cases{
      {"all saved", false, {}, 0, true, ""},
      {"preferences not saved", true, {}, 1, false, "The preferences could not be saved (see the log above)."},
      {"analytics not written", false, {"2 analytics events could not be written to x"}, 1, true,
       "2 analytics events could not be written to x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both folders go, since an earlier case may have left either one; a rename onto a folder that
    // still has files in it would fail.
    std::filesystem::remove_all(folder / "data");
    std::filesystem::remove_all(folder / "data away");
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = folder / "data";
    engine::AppSetup setup = persistent([&](engine::Engine& e) {
      e.service<engine::PreferenceService>().prefs().writeInt("Money", 120);
      // Happens while the scene is built, when the run has already accepted its data folder, so
      // the loss comes to light only at the saving.
      if (c.folderTakenAway) std::filesystem::rename(folder / "data", folder / "data away");
    });
    setup.unwritten = [&](engine::Engine&) { return c.unwritten; };
    // Stays empty if the summary is never called, and an empty optional equals neither true nor
    // false, so that case fails the check too.
    std::optional<bool> told;
    std::string storedAtSummary;
    // The commands come from the setup here instead of a script file. The last function is the
    // summary, which is handed the outcome of the saving.
    setup.selfPlay = engine::SelfPlay{{"wait 0.05"}, [](const nlohmann::ordered_json&) {},
                                      [&](engine::Engine&, const engine::RunSaving& saving) {
                                        told = saving.preferences;
                                        // Read inside the summary and not after the run: only this
                                        // shows that the file was already written when the summary
                                        // was called.
                                        storedAtSummary = storedPreferences();
                                      }};
    EXPECT_EQ(run(options, std::move(setup)), c.status) << err;
    EXPECT_EQ(told, c.preferencesSaved);
    EXPECT_EQ(storedAtSummary.find("Money") != std::string::npos, c.preferencesSaved) << storedAtSummary;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

TEST_F(RunAppTest, APreferenceFileThatCannotBeReadIsLeftAloneAndTheRunFails) {
  engine::LaunchOptions options;
  options.dataDir = folder / "data";
  const auto file = *options.dataDir / engine::kPreferencesFileName;
  std::filesystem::create_directories(file);  // a folder where the file should be: it cannot be read
  // With something inside, the folder also shows whether the run removed or replaced it.
  std::ofstream(file / "inside") << "kept";
  const auto setStage = [](engine::Engine& e) { e.service<engine::PreferenceService>().prefs().writeInt("Stage", 7); };
  EXPECT_EQ(runScript("wait 0.05\n", options, persistent(setStage)), 1);
  EXPECT_NE(err.find("Nothing was saved this run: " + file.string() + " cannot be read (Is a directory)"), std::string::npos)
      << err;
  EXPECT_EQ(engine::test::readFile(file / "inside"), "kept");
  // Goes through the whole data folder, so a temporary file or a copy set aside would be found
  // under any name; only the lock may be there as well.
  for (const auto& entry : std::filesystem::directory_iterator(*options.dataDir))
    EXPECT_TRUE(entry.path() == file || entry.path().filename() == "lock") << entry.path() << ": nothing set beside it";
}

// Counts the writes that reach the file underneath: a platform that keeps the bytes further.
class CountingStorage final : public engine::PreferenceStorage {
 public:
  // Takes over the file storage but only refers to the counter, which belongs to the test and must
  // outlive the run.
  CountingStorage(std::unique_ptr<engine::PreferenceStorage> file, int& writes) : file_(std::move(file)), writes_(writes) {}
  engine::StoredBytes read() override { return file_->read(); }
  bool write(std::string_view bytes) override {
    // Counts before passing the bytes on, so a write that fails counts too.
    ++writes_;
    return file_->write(bytes);
  }
  engine::KeptCopy keepCopy(std::string_view bytes) override { return file_->keepCopy(bytes); }
  std::string describe() const override { return file_->describe(); }

 private:
  std::unique_ptr<engine::PreferenceStorage> file_;
  int& writes_;
};

// A page's script drives the run from outside the process: its lines reach the driver, the
// answers come back to the setup's sink, and the platform's storage is the one written to.
TEST_F(RunAppTest, LinesFromOutsideDriveTheRunAndThePlatformKeepsThePreferences) {
  engine::LaunchOptions options;
  options.headless = true;
  options.dataDir = folder / "data";
  auto inbox = std::make_unique<engine::ScriptInbox>();
  // Sent before the inbox is moved into the setup, after which this pointer is empty. The lines
  // wait in the inbox until the run reads them.
  inbox->sender().send("wait 0.05\nprefs\nquit\n");
  std::vector<std::string> answered;
  int writes = 0;
  engine::AppSetup setup = persistent([](engine::Engine& e) { e.service<engine::PreferenceService>().prefs().writeInt("Stage", 4); });
  setup.remote = std::move(inbox);
  // Falls back to an empty name when an answer has no "cmd", so such an answer shows up as a
  // mismatch in the list instead of throwing in the middle of the run.
  setup.answers = [&](const nlohmann::ordered_json& answer) { answered.push_back(answer.value("cmd", std::string())); };
  // The app hands over the file storage it would have used and works with whatever comes back,
  // here the same storage inside the counter.
  setup.keepPreferences = [&](std::unique_ptr<engine::PreferenceStorage> file) -> std::unique_ptr<engine::PreferenceStorage> {
    return std::make_unique<CountingStorage>(std::move(file), writes);
  };
  EXPECT_EQ(run(options, std::move(setup)), 0) << err;
  EXPECT_EQ(answered, (std::vector<std::string>{"wait", "prefs", "quit"}));
  EXPECT_TRUE(out.empty()) << "answers go to the sink, not standard output: " << out;
  // Asks for one write at least, as how often a run saves is not the point here. The next check
  // shows that the bytes went through the wrapper to the file.
  EXPECT_GE(writes, 1);
  EXPECT_NE(storedPreferences().find("Stage"), std::string::npos) << storedPreferences();
}

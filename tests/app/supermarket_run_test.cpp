// The built game, run as a tool would run it: headless with a script on standard input (also
// through ./play, which builds first) and the fallback without a display (tests/app/desktop/
// runs it on the real window).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/content_dir.h"
#include "templates/demo_scene.h"
#include "testkit/running_game.h"
#include "tests/app/game_run.h"

namespace {

// Starts the built game as a separate process and judges it by its lines on standard output, its
// text on standard error and its exit status. A scripted run answers a command with one JSON line,
// so a test finds an answer by its command's place in the script, counted from zero, while the
// game's own line numbers count from one. The fixture's game path decides which binary run starts;
// the layout test points it at copies, then puts it back. Runs within a test share a data folder,
// which is how settings last and a second copy is refused.
TEST_F(SupermarketRun, AScriptOnStandardInputPlaysTheDemoHeadless) {
  const std::string script = std::string("wait 0.5\nclick Product2\nwait 1\nclick ") + kDemoCountButtonPath +
                             "\ndump " + kDemoCountLabelPath + "\ndump Cart\nprefs\nclick Nowhere\nshot x.png\nquit\n";
  const GameRun r = run("--headless --demo --script -", script);
  // The answers are read by index below, so a wrong count has to stop the test here.
  ASSERT_EQ(r.lines.size(), 10u) << "one answer a command; stderr: " << r.errors;
  std::vector<nlohmann::json> answers;
  for (const auto& line : r.lines) answers.push_back(nlohmann::json::parse(line));
  // Answers 7 and 8 are left out because the click on Nowhere and the headless shot are meant to
  // fail. Answer 9 is quit, and its success shows that the script goes on after a failed command.
  for (int ok : {0, 1, 2, 3, 4, 5, 6, 9}) EXPECT_TRUE(answers[size_t(ok)]["ok"]) << answers[size_t(ok)];
  EXPECT_EQ(answers[1]["hit"], (nlohmann::json{{"scene", "Cart/Product2"}})) << "read after the press: in the cart";
  EXPECT_EQ(answers[4]["objects"][0]["texts"], (nlohmann::json{"Pressed 1"}));
  bool productInCart = false;
  for (const auto& child : answers[5]["objects"][0]["children"]) productInCart |= child["name"] == "Product2";
  EXPECT_TRUE(productInCart) << answers[5];
  EXPECT_TRUE(answers[6]["prefs"].is_object());
  EXPECT_FALSE(answers[7]["ok"]);
  EXPECT_FALSE(answers[8]["ok"]);
  EXPECT_EQ(r.status, 1) << "two commands failed";
  // The failing click is answers[7], so its line number, counted from one, is 8.
  EXPECT_NE(r.errors.find("script line 8: click: no object \"Nowhere\""), std::string::npos) << r.errors;
  EXPECT_TRUE(fs::exists(folder / "data" / "prefs.json")) << "preferences are flushed on quit";
}

// ./play installs what is missing and builds before the game starts (in a built tree a quick
// no-op); none of what those steps print may reach standard output, where a program reads the
// answers line by line.
TEST_F(SupermarketRun, ThroughThePlayScriptStandardOutputHoldsOnlyTheAnswers) {
  const GameRun r = runProgram(fs::path(TEST_SOURCE_DIR) / "play", "--headless --demo --script -",
                               "wait 0.5\ndump Managers\nprefs\nquit\n");
  EXPECT_EQ(r.status, 0) << r.errors;
  std::vector<nlohmann::json> answers;
  for (const auto& line : r.lines) {
    // Parsing a stray line would throw and hide what it said; accept only tests it, so the failure
    // can print the line itself.
    ASSERT_TRUE(nlohmann::json::accept(line)) << "not an answer on standard output: " << line;
    answers.push_back(nlohmann::json::parse(line));
  }
  const std::vector<std::string> commands{"wait", "dump", "prefs", "quit"};
  ASSERT_EQ(answers.size(), commands.size()) << "one answer a command; stderr: " << r.errors;
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(answers[i]["cmd"], commands[i]) << answers[i];
    EXPECT_EQ(answers[i]["line"], i + 1) << answers[i];
    EXPECT_TRUE(answers[i]["ok"]) << answers[i];
  }
  EXPECT_EQ(answers[0]["frame"], 30) << "half a second at 60 frames a second";
  EXPECT_EQ(answers[1]["objects"][0]["path"], "Managers");
  EXPECT_TRUE(answers[2]["prefs"].is_object());
}

TEST_F(SupermarketRun, WithoutADisplayItPlaysTheFirstOrderOnItsOwn) {
  // No arguments, so neither headless mode nor a script is asked for. Dropping both variables for
  // the child makes the fallback happen even when the tests run inside a desktop session.
  const GameRun r = run("", "", "env -u DISPLAY -u WAYLAND_DISPLAY");
  EXPECT_EQ(r.status, 0) << r.errors;
  ASSERT_FALSE(r.lines.empty());
#if HAVE_DESKTOP
  // The reason given depends on the build: with a desktop backend it is the display that is
  // lacking, without one it is the backend.
  const char* why = "No window: no display";
#else
  const char* why = "No window: this build has no desktop backend";
#endif
  EXPECT_NE(r.lines.front().find(why), std::string::npos) << r.lines.front();
  EXPECT_NE(r.lines.back().find("Run it with a display"), std::string::npos);
  std::string all;
  // Joined into one text because the phrases below may stand on whichever line; their presence is
  // checked, not their order.
  for (const auto& l : r.lines) all += l + "\n";
  for (const char* said : {"opens the order board", "starts order 1", "picks ", "drags ", "packs the box",
                           "takes the reward and goes on", "1 order played", "saved."})
    EXPECT_NE(all.find(said), std::string::npos) << "missing \"" << said << "\" in\n" << all;
  EXPECT_EQ(all.find("The player stopped"), std::string::npos) << all;
}

TEST_F(SupermarketRun, BadCommandLinesGetTheUsage) {
  // Status 2 marks a command line that cannot be understood, and the usage comes with it.
  const GameRun r = run("--size huge");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--size wants WIDTHxHEIGHT"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("usage:"), std::string::npos) << r.errors;

  // These options are well formed but cannot be met together, so the status is 1, as for a run
  // that fails, and not 2.
  const GameRun shot = run("--headless --screenshot frame.png --after 1");
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.errors.find("headless"), std::string::npos) << shot.errors;
}

// Where a copy of the game, at <root>/bin/supermarket, can find its content.
struct ContentLayout {
  const char* what;
  const char* contentAt;  // below <root>, or "" for nowhere
  const char* option;     // more arguments, with ROOT for <root>
  // The exit status expected: 0 when the content is found, 2 when it is not.
  int status;
  const char* says;  // on standard error, with ROOT for <root>
};

// In the last row there is content at bin/content, yet the run must fail: a folder named with
// --content-dir that is absent is reported, not replaced by one the game could find by itself.
const ContentLayout kContentLayouts[] = {
    {"unpacked, with the content beside the game", "bin/content", "", 0, ""},
    {"installed, with bin/ and share/ side by side", "share/supermarket/content", "", 0, ""},
    {"anywhere, named on the command line", "elsewhere", "--content-dir ROOT/elsewhere", 0, ""},
    {"nowhere", "", "", 2,
     "The game's content cannot be found: no content folder at ROOT/bin/content or "
     "ROOT/share/supermarket/content. Reinstall the game, or give its content folder with --content-dir DIR."},
    {"named on the command line, but not there", "bin/content", "--content-dir ROOT/absent", 2,
     "--content-dir ROOT/absent is not a folder"},
};

// Puts root in place of each ROOT, so with /tmp/g the text ROOT/bin/content becomes
// /tmp/g/bin/content. The search starts again from the front after a replacement, so root must not
// contain ROOT itself or the loop would not end.
std::string withRoot(std::string text, const std::string& root) {
  for (size_t at; (at = text.find("ROOT")) != std::string::npos;) text.replace(at, 4, root);
  return text;
}

TEST_F(SupermarketRun, ACopiedOrInstalledGameFindsItsContentOrSaysWhereItLooked) {
  const fs::path content = engine::defaultContentDir();
  ASSERT_TRUE(fs::exists(content / "Stage.json")) << "the tests find the content with no option: " << content;
  // Kept because game is pointed at a copy in each round, and the copies are made from this one.
  const fs::path built = game;
  for (const ContentLayout& layout : kContentLayouts) {
    SCOPED_TRACE(layout.what);
    const fs::path root = folder / "game";
    // Starts from an empty root, or the content link of one row would still be there for the next.
    // Removing a link leaves the folder it points to alone.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    game = root / "bin" / "supermarket";
    // A real copy and not a link, so that the binary itself lies below root.
    fs::copy_file(built, game);
    if (*layout.contentAt) {
      // Only the parent is made, since the link takes the last part of the path as its own name.
      fs::create_directories((root / layout.contentAt).parent_path());
      fs::create_directory_symlink(content, root / layout.contentAt);
    }
    const GameRun r = run("--headless --script - " + withRoot(layout.option, root.string()), "quit\n");
    EXPECT_EQ(r.status, layout.status) << r.errors;
    EXPECT_NE(r.errors.find(withRoot(layout.says, root.string())), std::string::npos) << r.errors;
  }
  game = built;
}


TEST_F(SupermarketRun, ASecondCopyOnTheSameDataFolderStopsAndTheFolderIsFreeOnceTheFirstEnds) {
  // However the first copy ends, the kernel frees the folder with it.
  const std::pair<const char*, int> endings[] = {{"its script ends", 0}, {"it is killed", SIGKILL}};
  for (const auto& [how, signal] : endings) {
    SCOPED_TRACE(how);
    // Holds the data folder until end is called below, so the refused runs in between meet a live
    // first copy.
    RunningGame first(game, folder / "data");
    // Waiting for an answer makes sure the first copy is up before the second one starts;
    // otherwise the two could race for the folder.
    ASSERT_NE(first.command("prefs").find("\"ok\":true"), std::string::npos) << "the first copy is running";
    // Taken after the first copy has answered and compared after both refused runs, so a change
    // made by either of them would show.
    const auto before = engine::test::snapshot(folder / "data");

    const GameRun second = run("--headless --script -", "prefs\nquit\n");
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.lines.empty()) << "no command is run";
    EXPECT_NE(second.errors.find("already running with the data folder " + (folder / "data").string()),
              std::string::npos)
        << second.errors;
    // Nor does one that would play by itself announce a game it is not going to play.
    const GameRun selfPlaying = run("--headless");
    EXPECT_EQ(selfPlaying.status, 1);
    EXPECT_EQ(selfPlaying.lines, std::vector<std::string>{});
    EXPECT_EQ(engine::test::snapshot(folder / "data"), before) << "the second copy touched nothing";

    first.end(signal);
    // The same command that was refused above now succeeds on the same folder, after a normal end
    // as well as after a kill.
    const GameRun after = run("--headless --script -", "prefs\nquit\n");
    EXPECT_EQ(after.status, 0) << after.errors;
  }
}

}  // namespace

namespace {

// A switch turned off in the settings dialog, by taps, stays off in the next run: the saved
// record says so, the dialog shows it, and the sound is off from the start.
TEST_F(SupermarketRun, SettingsChangedByTapsSurviveARestart) {
  const std::string panel = "Main/Canvas/Settings/Dialog/Panel/";
  // The waits give the menu and the dialog time to appear before the next click. Accept comes
  // last, after both switches have been tapped.
  const GameRun first = run("--headless --script -", "wait 3.5\nclick Main/Canvas/MainMenu/TopBar/Action\nwait 0.6\nclick " +
                                                          panel + "Sound\nclick " + panel + "Music\nwait 0.4\nclick " + panel +
                                                          "Accept\nwait 1\nquit\n");
  ASSERT_EQ(first.status, 0) << first.errors;
  // A click that found nothing would otherwise show up only as a wrong switch in the second run.
  for (const auto& line : first.lines) EXPECT_TRUE(nlohmann::json::parse(line)["ok"]) << line;

  const GameRun second = run("--headless --script -", "wait 3.5\ndump " + panel + "Sound\ndump " + panel +
                                                           "Music\ndump " + panel + "Vibration\nprefs\nquit\n");
  ASSERT_EQ(second.status, 0) << second.errors;
  ASSERT_EQ(second.lines.size(), 6u) << second.errors;
  // Takes the index of an answer: 0 is the wait, 1 to 3 are the three dumps and 4 is prefs.
  const auto switchOn = [&](size_t line) { return nlohmann::json::parse(second.lines[line])["objects"][0]["on"]; };
  EXPECT_EQ(switchOn(1), false) << "sound";
  EXPECT_EQ(switchOn(2), false) << "music";
  // Vibration was not tapped, so it shows that the other two switches changed alone.
  EXPECT_EQ(switchOn(3), true) << "vibration";
  // Parsed twice because the record is JSON text held in a string: the outer parse reads the
  // answer, the inner one the text under _data.
  const auto record = nlohmann::json::parse(nlohmann::json::parse(second.lines[4])["prefs"]["_data"].get<std::string>());
  EXPECT_EQ(record["sound"], false);
  EXPECT_EQ(record["BGM"], false);
  EXPECT_EQ(record["vibrate"], true);
}

}  // namespace

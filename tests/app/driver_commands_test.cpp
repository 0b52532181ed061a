// The automation driver's commands: their timing, their effects on the game through the
// engine's input, and their errors.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/app/driver_commands.h"
#include "engine/input/input.h"
#include "engine/prefs/preference_service.h"
#include "tests/app/driver_fixture.h"

using engine::Vec2;
using Events = std::vector<std::string>;

// A wait of S seconds runs S times 60 frames, rounded to the nearest whole one: 0.01 s is 0.6 of a
// frame and gives 1, 0.005 s is 0.3 and gives 0. The case table pins both sides of that rounding,
// next to plain values such as 2.25 s for 135 frames.
TEST_F(DriverTest, WaitAdvancesSixtyFramesASecondOnTheVirtualClock) {
  struct Case {
    const char* line;
    uint64_t frames;
  };
  for (const Case& c : {Case{"wait 0", 0}, Case{"wait 1", 60}, Case{"wait 0.5", 30}, Case{"wait 0.01", 1},
                        Case{"wait 0.005", 0}, Case{"wait 2.25", 135}}) {
    // Taken anew for each case, because all cases share one engine and its frame number keeps
    // growing.
    const uint64_t before = frameNumber();
    const Json answer = runOne(c.line);
    EXPECT_TRUE(answer["ok"]) << c.line;
    EXPECT_EQ(frameNumber() - before, c.frames) << c.line;
    EXPECT_EQ(answer["frame"], frameNumber()) << c.line;
  }
  // The fixture overwrites failures and loopEnd on each run, so these two describe the last case;
  // the earlier ones rest on their "ok".
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(loopEnd, engine::LoopEnd::ScriptDone);
}

// Feeds all the bad lines as one script, so the refusals must also leave the driver fit for the
// next line. The order matters: were "press 540 5" accepted, the pointer would be down and "move 5
// 5" and "release 5 5" would no longer give the errors listed for them.
TEST_F(DriverTest, MalformedCommandsAreErrorsThatSayWhatIsWrong) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each text is a fragment to be found in the error, not the whole message. The screen's far
  // edges are outside: x = 540 is refused on a width of 540, y = 960 on a height of 960. "move 5
  // 960" comes while the pointer is up yet expects the off-screen error, so the place is checked
  // before the pointer's state. "quit now" is refused for its extra word and must not end the
  // script, or the last case would get no answer.
  const std::vector<Case> cases{
      {"wait", "wait: usage: wait S"},
      {"wait soon", "S must be a number of seconds"},
      {"wait -1", "S must be a number of seconds"},
      {"wait nan", "S must be a number"},
      {"wait inf", "S must be a number"},
      {"wait 1e9", "from 0 to 86400"},
      {"wait 1s", "not \"1s\""},
      {"tap 1", "tap: usage: tap X Y"},
      {"tap 1 2 3", "tap: usage: tap X Y"},
      {"tap x 2", "tap: X must be a number, not \"x\""},
      {"tap 2 0x10", "tap: Y must be a number"},
      {"tap 1e400 2", "X must be a number"},
      {"tap -1 5", "off the 540x960 screen"},
      {"press 540 5", "off the 540x960 screen"},
      {"move 5 960", "off the 540x960 screen"},
      {"move 5 5", "move: the pointer is not down; press first"},
      {"release 5 5", "release: the pointer is not down"},
      {"key enter", "key: unknown key \"enter\"; keys: back"},
      {"key", "key: usage: key back"},
      {"click", "click: usage: click PATH"},
      {"prefs now", "prefs: usage: prefs"},
      {"shot", "shot: usage: shot FILE"},
      {"quit now", "quit: usage: quit"},
      {"frobnicate 3", "unknown command \"frobnicate\"; commands: wait S, tap X Y"},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  const uint64_t before = frameNumber();
  const auto answers = run(lines);
  ASSERT_EQ(answers.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_FALSE(answers[i]["ok"]) << cases[i].line;
    // Script lines count from 1, the vector from 0.
    EXPECT_EQ(answers[i]["line"], i + 1) << cases[i].line;
    EXPECT_NE(answers[i]["error"].get<std::string>().find(cases[i].says), std::string::npos)
        << cases[i].line << " said: " << answers[i]["error"];
  }
  EXPECT_EQ(failures, int(cases.size()));
  EXPECT_EQ(frameNumber(), before) << "a refused command takes no frame";
  EXPECT_EQ(crateLog->events, Events{});
}

TEST_F(DriverTest, BlankLinesAndCommentsAreSkippedButCountAsLines) {
  const auto answers = run({"", "# a comment", "   ", "wait 0"});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["line"], 4);
  EXPECT_EQ(answers[0]["cmd"], "wait");
}

// The press at 270, 480 is the middle of the 540x960 screen, where the camera shows the crate. The
// release at 10, 10 is far from it, but the crate still gets the hook: the object that took the
// press keeps the pointer until it is let go.
TEST_F(DriverTest, PressMoveAndReleaseDragTheSceneObjectUnderThePointer) {
  const auto answers = run({"press 270 480", "move 300 500", "wait 0.05", "release 10 10"});
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0]["hit"], (Json{{"scene", "Crate"}}));
  EXPECT_EQ(answers[0]["at"], (Json{270.0, 480.0}));
  // press and release frames carry no drag; the move and the three waiting frames do
  EXPECT_EQ(crateLog->events, (Events{"press", "drag", "drag", "drag", "drag", "release"}));
  EXPECT_FALSE(engine_.service<engine::Input>().pointerHeld());
  EXPECT_EQ(failures, 0);
}

// Press, tap and click all need the pointer up, so the three in the middle are refused and the
// first press stays in force until the release.
TEST_F(DriverTest, APressWhileThePointerIsDownIsRefused) {
  const auto answers = run({"press 270 480", "press 10 10", "tap 10 10", "click Play", "release 270 480"});
  ASSERT_EQ(answers.size(), 5u);
  for (int i : {1, 2, 3}) {
    EXPECT_FALSE(answers[size_t(i)]["ok"]);
    EXPECT_NE(answers[size_t(i)]["error"].get<std::string>().find("already down"), std::string::npos);
  }
  // No "drag" between the two: a refused command runs no frame, and a frame with the pointer held
  // would have logged one.
  EXPECT_EQ(crateLog->events, (Events{"press", "release"}));
  EXPECT_EQ(clicks, 0);
}

// One tap inside the button's rectangle (x 100 to 200, y 100 to 150), one on the crate, and one on
// empty screen, which reports a null hit. The counters show that the button's tap did not also
// reach the crate.
TEST_F(DriverTest, TapReachesTheUiBeforeTheScene) {
  const auto answers = run({"tap 150 120", "tap 270 480", "tap 500 900"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0]["hit"], (Json{{"ui", "Canvas/Play"}}));
  EXPECT_EQ(answers[1]["hit"], (Json{{"scene", "Crate"}}));
  EXPECT_TRUE(answers[2]["hit"].is_null());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(crateLog->events, (Events{"press", "release"}));
}

// A bare name, a path and a path with a leading slash all lead to the same button.
TEST_F(DriverTest, ClickTapsTheCentreOfAWidgetOrWhereTheCameraShowsAnObject) {
  const auto answers = run({"click Play", "click Canvas/Play", "click /Canvas/Play", "click Play label", "click Crate"});
  ASSERT_EQ(answers.size(), 5u);
  for (const auto& a : answers) EXPECT_TRUE(a["ok"]) << a;
  EXPECT_EQ(answers[0]["path"], "Canvas/Play");
  // The button starts at 100, 100 and measures 100 x 50, so its centre is 100 + 50 = 150 across
  // and 100 + 25 = 125 up.
  EXPECT_EQ(answers[0]["at"], (Json{150.0, 125.0}));
  EXPECT_EQ(answers[3]["path"], "Canvas/Play/Play label");  // a name with a space; the label's press goes to its button
  // Three clicks on the button by its various names and one through its label.
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(answers[4]["hit"], (Json{{"scene", "Crate"}}));
  // The crate lies straight ahead of the camera, so it shows at half of 540 and half of 960; the
  // tolerance absorbs the projection's float rounding.
  EXPECT_NEAR(answers[4]["at"][0].get<double>(), 270, 0.5);
  EXPECT_NEAR(answers[4]["at"][1].get<double>(), 480, 0.5);
  EXPECT_EQ(crateLog->events, (Events{"press", "release"}));
}

// Holder has no collider of its own; the press lands on its child Part, and the click accepts a
// hit on a relative of the object named.
TEST_F(DriverTest, ClickOfACollidersChildOrParentCounts) {
  auto& holder = scene().create("Holder");
  holder.transform().setPosition({2, 0, 8});
  thing("Part", {2, 0, 8}, &holder);
  EXPECT_TRUE(runOne("click Holder")["ok"]);
}

// Builds one object for each reason a click can fail, then checks that the error tells them apart.
// The objects must all stand before the cases run, since the first case also lists the scene's
// roots, in the order they were created.
TEST_F(DriverTest, ClickNamesWhatItCannotFindOrCannotReach) {
  thing("Twin", {-1, 0, 6}, &scene().create("Left"));
  thing("Twin", {1, 0, 6}, &scene().create("Right"));
  thing("Dozing", {0, 1, 6}).setActive(false);
  // The crate is in view at z = 5, so z = -5 is behind the camera.
  thing("Behind", {0, 0, -5});
  auto& bare = scene().create("Bare");  // in view, but nothing to press
  bare.transform().setPosition({-2, -2, 10});
  auto& secret = thing("Secret", {0, -1, 6});
  // A hidden object is reported as not existing, unlike the inactive Dozing, whose path is given.
  secret.hidden = true;
  auto& faint = box("Faint", {300, 100}, {100, 50});  // a widget that lets presses through
  faint.add<engine::ui::Image>().takesPresses = false;

  struct Case {
    const char* line;
    const char* says;
  };
  const std::vector<Case> cases{
      {"click Nope", "no object \"Nope\"; roots: Canvas, Eye, Crate, Left, Right"},
      {"click Pla", "similar names: Canvas/Play, Canvas/Play/Play label"},
      {"click Canvas/Nope", "no object \"Canvas/Nope\""},
      {"click Twin", "\"Twin\" is ambiguous: 2 objects match: Left/Twin, Right/Twin"},
      {"click Dozing", "\"Dozing\" is not active: Dozing"},
      {"click Secret", "no object \"Secret\""},
      {"click Behind", "Behind: the main camera does not show it"},
      {"click Bare", "Bare: no collider is under it"},
      {"click Faint", "Canvas/Faint: nothing at its centre takes presses"},
  };
  for (const Case& c : cases) {
    const Json answer = runOne(c.line);
    EXPECT_FALSE(answer["ok"]) << c.line;
    EXPECT_NE(answer["error"].get<std::string>().find(c.says), std::string::npos) << c.line << " said: " << answer["error"];
  }
  // The full path settles the name that was ambiguous above.
  EXPECT_EQ(runOne("click Left/Twin")["ok"], true);
}

// The blocker spans the whole screen over both targets. A click checks what a tap would reach
// before pressing, so it fails with the blocker's path and neither the button nor the crate is
// touched.
TEST_F(DriverTest, ClickRefusesWhatACoveringWidgetWouldTakeInstead) {
  auto& blocker = box("Blocker", {0, 0}, {540, 960});
  blocker.add<engine::ui::Image>();
  const auto answers = run({"click Play", "click Crate"});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_NE(answers[0]["error"].get<std::string>().find("Canvas/Play: a tap at its centre would reach Canvas/Blocker"),
            std::string::npos)
      << answers[0];
  EXPECT_NE(answers[1]["error"].get<std::string>().find("Crate: the UI covers it: a tap would reach Canvas/Blocker"),
            std::string::npos)
      << answers[1];
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(crateLog->events, Events{});
}

namespace {
// Notes the frames in which the Back key reads as gone down.
struct BackWatcher final : engine::Cloneable<BackWatcher> {
  std::vector<uint64_t> frames;
  void onFrame() override {
    if (engine::Engine::current().service<engine::Input>().keyWentDown(engine::Key::Back))
      frames.push_back(engine::Engine::current().time().frameNumber);
  }
};
}  // namespace

// The first wait runs 0.05 x 60 = 3 frames, so the key goes down in frame 4. The three frames
// after it would add more entries if the key still read as gone down. The number is absolute: a
// frame run earlier in the test would shift it.
TEST_F(DriverTest, KeyBackGoesDownForOneFrame) {
  auto& watcher = scene().create("Watcher").add<BackWatcher>();
  const auto answers = run({"wait 0.05", "key back", "wait 0.05"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[1]["key"], "back");
  EXPECT_EQ(watcher.frames, (std::vector<uint64_t>{4}));
}

// Checks which fields a dump carries and when it leaves them out: no "rect" for a scene object or
// an inactive widget, no "children" for an object without any.
TEST_F(DriverTest, DumpDescribesTheSubtree) {
  auto& sleeping = box("Sleeping", {0, 500}, {10, 10});
  sleeping.setActive(false);
  scene().create("Ghost").hidden = true;
  run({"wait 0"});  // one pass of the loop lays out the canvas

  const Json play = runOne("dump Play")["objects"][0];
  EXPECT_EQ(play["name"], "Play");
  EXPECT_EQ(play["path"], "Canvas/Play");
  EXPECT_EQ(play["active"], true);
  EXPECT_EQ(play["interactable"], true);
  EXPECT_EQ(play["rect"], (Json{{"x", 100.0}, {"y", 100.0}, {"w", 100.0}, {"h", 50.0}}));
  EXPECT_EQ(play["position"].size(), 3u);
  ASSERT_EQ(play["children"].size(), 1u);
  EXPECT_EQ(play["children"][0]["texts"], (Json{"Play"}));  // plain text, tags gone
  EXPECT_EQ(play["children"][0]["interactable"], false);

  const Json crate = runOne("dump Crate")["objects"][0];
  EXPECT_EQ(crate["position"], (Json{0.0, 0.0, 5.0}));
  EXPECT_FALSE(crate.contains("rect"));
  EXPECT_FALSE(crate.contains("children"));

  const Json sleeper = runOne("dump Sleeping")["objects"][0];
  EXPECT_EQ(sleeper["active"], false);
  EXPECT_FALSE(sleeper.contains("rect")) << "an inactive widget is not on the screen";

  const Json all = runOne("dump")["objects"];
  std::vector<std::string> roots;
  for (const auto& r : all) roots.push_back(r["name"]);
  EXPECT_EQ(roots, (std::vector<std::string>{"Canvas", "Eye", "Crate"}));  // the hidden Ghost is left out

  const Json missing = runOne("dump Ghost");
  EXPECT_FALSE(missing["ok"]);
  // Counts the last run alone, the refused dump of the hidden Ghost.
  EXPECT_EQ(failures, 1);
}

// Entries keep their types: the integer comes back as a number, and the string stays a string
// although its text is itself JSON. The whole object is compared, so an extra entry would fail the
// test.
TEST_F(DriverTest, PrefsListsEveryEntryWithItsType) {
  auto& prefs = engine_.service<engine::PreferenceService>().prefs();
  prefs.writeInt("Stage", 3);
  prefs.writeString("_data", "{\"Money\":50}");
  const Json answer = runOne("prefs");
  EXPECT_EQ(answer["prefs"], (Json{{"Stage", 3}, {"_data", "{\"Money\":50}"}}));
}

// Without a shot callback in the options the command is refused as headless; with one, the file
// name goes to it.
TEST_F(DriverTest, ShotNeedsAWindow) {
  const Json headless = runOne("shot out.png");
  EXPECT_FALSE(headless["ok"]);
  EXPECT_NE(headless["error"].get<std::string>().find("headless"), std::string::npos);

  std::vector<std::string> asked;
  engine::DriverOptions windowed;
  // An empty string means the shot was taken; other text is the reason it failed, which the answer
  // gives after "shot: ". The name "my frame.png" must arrive whole despite its space.
  windowed.shot = [&](const std::string& file) { asked.push_back(file); return file == "bad.png" ? "disk full" : ""; };
  const auto answers = run({"shot my frame.png", "shot bad.png"}, windowed);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0]["file"], "my frame.png");
  EXPECT_EQ(answers[1]["error"], "shot: disk full");
  EXPECT_EQ(asked, (std::vector<std::string>{"my frame.png", "bad.png"}));
}

// The lines after quit are neither run nor answered; the wait alone would have added 60 frames.
TEST_F(DriverTest, QuitEndsTheScriptThere) {
  const uint64_t before = frameNumber();
  const auto answers = run({"quit", "wait 1", "tap 1 1"});
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["cmd"], "quit");
  EXPECT_EQ(frameNumber(), before);
  EXPECT_EQ(failures, 0);
}

// Handlers get the words after the command's name, and the double space in the echo line makes no
// empty word. A handler that throws fails its own command, and the script goes on to the next
// line.
TEST_F(DriverTest, RegisteredCommandsGetTheirWordsAndTheirFailuresCount) {
  auto& extra = engine_.service<engine::DriverCommands>();
  extra.add("echo", "echo WORDS", [](const std::vector<std::string>& args) {
    return engine::DriverReply::success({{"words", args}});
  });
  // A failed reply with no error text is answered with the usage string given at registration.
  extra.add("picky", "picky on|off", [](const std::vector<std::string>&) { return engine::DriverReply{false, {}, ""}; });
  extra.add("boom", "boom", [](const std::vector<std::string>&) -> engine::DriverReply {
    throw std::runtime_error("exploded");
  });
  const auto answers = run({"echo ads ready  on", "picky", "boom", "nothing"});
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_EQ(answers[0]["words"], (Json{"ads", "ready", "on"}));
  EXPECT_EQ(answers[1]["error"], "picky: usage: picky on|off");
  EXPECT_FALSE(answers[2]["ok"]);
  // The list shows usage strings sorted by name, not in the order of registration, which was echo,
  // picky, boom.
  EXPECT_NE(answers[3]["error"].get<std::string>().find("boom, echo WORDS, picky on|off"), std::string::npos)
      << "unknown commands list the registered ones too: " << answers[3]["error"];
  // The failures are picky, boom and the unknown command; echo succeeded.
  EXPECT_EQ(failures, 3);
}

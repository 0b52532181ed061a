// The built game without a display plays its demo (--demo) on its own: besides picking products it
// watches a rewarded video through the driver, and says what it was paid and where the
// analytics events went.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "testkit/temp_folder.h"

namespace {

namespace fs = std::filesystem;

fs::path game() {
  if (const char* env = std::getenv("SUPERMARKET_BUILD"); env && *env) return fs::path(env) / "supermarket";
  return fs::path(TEST_BINARY_DIR) / "supermarket";
}

struct SelfPlayRun {
  int status = -1;
  std::string out;  // standard output
};

// The game without a display on `data`, after the shell lines in `before` (limits, say);
// standard error goes to `errors`.
SelfPlayRun playOnItsOwn(const fs::path& data, const fs::path& errors, const std::string& arguments = "",
                         const std::string& before = "") {
  const std::string command = before + " env -u DISPLAY -u WAYLAND_DISPLAY '" + game().string() + "' --data-dir '" +
                              data.string() + "' --demo " + arguments + " 2> '" + errors.string() + "'";
  SelfPlayRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(DemoSelfPlay, WatchesAVideoAndReportsThePayAndTheAnalytics) {
  ASSERT_TRUE(fs::exists(game())) << game() << " is not built";
  engine::test::TempFolder folder;
  const fs::path data = folder / "data";
  const auto [status, out] = playOnItsOwn(data, folder / "stderr.txt");
  EXPECT_EQ(status, 0) << out << engine::test::readFile(folder / "stderr.txt");

  for (const char* said : {"ads ready on", "clicked DemoUI/BottomPanel/VideoButton (a UI widget)", "ads complete",
                           "DemoUI/BottomPanel/Coins reads \"200\"", "200 coins saved", "GrabItem x2",
                           "Supermarket (looping)"})
    EXPECT_NE(out.find(said), std::string::npos) << "missing \"" << said << "\" in\n" << out;
  const fs::path analytics = data / "analytics.jsonl";
  EXPECT_NE(out.find("analytics in " + analytics.string()), std::string::npos) << out;

  std::ifstream in(analytics);
  std::vector<std::string> events;
  for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line)["event"]);
  EXPECT_EQ(events, (std::vector<std::string>{"rv_attempt", "rv_rewarded"}));
}

// What could not be saved is not claimed in the summary, and fails the run.
TEST(DemoSelfPlay, TheSummaryClaimsOnlyWhatWasSaved) {
  ASSERT_TRUE(fs::exists(game())) << game() << " is not built";
  engine::test::TempFolder folder;
  std::ofstream(folder / "plain") << "a file, not a folder";
  const fs::path data = folder / "data";
  struct Case {
    const char* name;
    std::string analytics;  // where the events were to go
    std::string before;     // shell lines before the game
    bool coinsSaved;
  };
  const std::vector<Case> cases{
      {"analytics to a full device", "/dev/full", "", true},
      {"analytics to a folder", folder.path().string(), "", true},
      {"analytics under a plain file", (folder / "plain" / "events.jsonl").string(), "", true},
      // A file size limit of nothing refuses every write, as a full disk does.
      {"a full disk", (data / "analytics.jsonl").string(), "trap '' XFSZ; ulimit -f 0;", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stored = engine::test::readFile(data / "prefs.json");
    const auto [status, out] = playOnItsOwn(data, "/dev/null", "--analytics '" + c.analytics + "'", c.before);
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(engine::test::readFile(data / "prefs.json") != stored, c.coinsSaved);
    EXPECT_NE(out.find(c.coinsSaved ? " coins saved" : " coins, not saved"), std::string::npos) << out;
    EXPECT_NE(out.find("2 analytics events could not be written to " + c.analytics), std::string::npos) << out;
    EXPECT_EQ(out.find("analytics in"), std::string::npos) << out;
  }
}

}  // namespace

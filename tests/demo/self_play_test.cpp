// The built game without a display plays its demo on its own: besides picking products it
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

TEST(DemoSelfPlay, WatchesAVideoAndReportsThePayAndTheAnalytics) {
  ASSERT_TRUE(fs::exists(game())) << game() << " is not built";
  engine::test::TempFolder folder;
  const fs::path data = folder / "data";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + game().string() + "' --data-dir '" +
                              data.string() + "' 2> '" + (folder / "stderr.txt").string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out << engine::test::readFile(folder / "stderr.txt");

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

}  // namespace

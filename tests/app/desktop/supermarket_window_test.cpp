// The built game on a real window (needs a display; ./test provides one with xvfb-run): the
// script drives the window (on the demo scene) and takes shots at the render target's size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/app/game_run.h"
#include "testkit/read_png.h"
#include "testkit/display.h"

namespace {

namespace fs = std::filesystem;

// Width and height of a PNG, or 0 x 0 when it cannot be read.
std::pair<int, int> pngSize(const fs::path& file) {
  const engine::Image image = engine::test::readPng(file);
  return {image.width, image.height};
}

TEST_F(SupermarketRun, OnADisplayTheScriptDrivesTheWindowAndTakesShots) {
  SKIP_WITHOUT_DISPLAY();
  // The GL driver is unloaded when the window closes, and its leaks then show up without a
  // library name that the suppressions could match; the headless runs (supermarket_run_test)
  // check ours.
  const std::string noDriverLeaks = "env ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";
  const auto shot = folder / "window shot.png";
  const GameRun r =
      run("--demo --script -", "wait 0.3\nclick Product4\nwait 0.6\nshot " + shot.string() + "\ndump Cart\nquit\n", noDriverLeaks);
  ASSERT_EQ(r.lines.size(), 6u) << r.errors;
  for (const auto& line : r.lines) EXPECT_TRUE(nlohmann::json::parse(line)["ok"]) << line;
  EXPECT_NE(r.lines[4].find("\"Product4\""), std::string::npos) << "picked into the cart: " << r.lines[4];
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(pngSize(shot), std::make_pair(540, 960));

  const auto timed = folder / "timed.png";
  const GameRun t = run("--size 360x640 --screenshot '" + timed.string() + "' --after 0.2", "", noDriverLeaks);
  EXPECT_EQ(t.status, 0) << t.errors;
  EXPECT_EQ(pngSize(timed), std::make_pair(360, 640));

  const auto first = folder / "first frame.png";
  const GameRun f = run("--screenshot '" + first.string() + "'", "", noDriverLeaks);
  EXPECT_EQ(f.status, 0) << "without --after: the first frame; " << f.errors;
  EXPECT_EQ(pngSize(first), std::make_pair(540, 960));
}

}  // namespace

// The screens' picture tool, at a small phone's size and at the design size: a picture of every
// screen and of the pause dialog, none blank (the transition aside, which covers all in one
// colour), each with its title drawn where the layout puts it (the title's box holds both its
// letters and what they stand on).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/image.h"
#include "testkit/read_png.h"
#include "testkit/temp_folder.h"
#include "testkit/display.h"

namespace {

namespace fs = std::filesystem;

const char* const kScreens[] = {"loading", "menu",     "raycast",  "settings", "leave", "shop", "order",
                                "transition", "gameplay", "tutorial", "pause",    "box",   "win",   "result"};

// How many of the picture's colours (in steps of 16) a sampled box holds.
size_t Colours(const engine::Image& image, int x0, int y0, int width, int height, int step) {
  std::set<unsigned> colours;
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + height); y += step)
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + width); x += step) {
      const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
      colours.insert(unsigned(image.pixels[i] / 16) << 8 | unsigned(image.pixels[i + 1] / 16) << 4 |
                     unsigned(image.pixels[i + 2] / 16));
    }
  return colours.size();
}

// Light and dark both inside the box: letters on what they stand on.
bool HasContrast(const engine::Image& image, int x0, int y0, int width, int height) {
  int lo = 255, hi = 0;
  for (int y = std::max(0, y0); y < std::min(image.height, y0 + height); ++y)
    for (int x = std::max(0, x0); x < std::min(image.width, x0 + width); ++x) {
      const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
      const int luma = (image.pixels[i] * 3 + image.pixels[i + 1] * 6 + image.pixels[i + 2]) / 10;
      lo = std::min(lo, luma), hi = std::max(hi, luma);
    }
  return hi - lo > 80;
}

class ScreenShotsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScreenShotsTest, EveryScreenIsDrawnWithItsTitle) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path tool = fs::path(TEST_BINARY_DIR) / "screen_shots";
  ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
  engine::test::TempFolder dir;
  // The GL driver unloaded at exit leaves blocks the leak checker cannot name.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" \"" + tool.string() + "\" \"" +
                              dir.path().string() + "\" --size " + GetParam() + " > \"" +
                              (dir.path() / "log.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << engine::test::readFile(dir.path() / "log.txt");
  const auto report = nlohmann::json::parse(std::ifstream(dir.path() / "shots.json"));
  ASSERT_EQ(report.size(), std::size(kScreens));

  for (size_t s = 0; s < std::size(kScreens); ++s) {
    SCOPED_TRACE(kScreens[s]);
    const auto& entry = report[s];
    EXPECT_EQ(entry["screen"], kScreens[s]);
    const engine::Image shot = engine::test::readPng(dir.path() / entry["file"].get<std::string>());
    ASSERT_FALSE(shot.empty());
    const size_t colours = Colours(shot, 0, 0, shot.width, shot.height, 4);
    // The transition covers everything in one colour while a screen changes behind it.
    if (std::string(kScreens[s]) == "transition") {
      EXPECT_LE(colours, 4u) << "something shows through the transition";
      continue;
    }
    EXPECT_GE(colours, 12u) << "the picture looks blank";
    // The blocker draws nothing; every other screen has words at its top.
    if (std::string(kScreens[s]) == "raycast") continue;
    ASSERT_TRUE(entry.contains("title")) << entry.dump();
    const auto& t = entry["title"];
    EXPECT_TRUE(HasContrast(shot, int(t["x"]), int(t["y"]), int(t["width"]), int(t["height"])))
        << "no letters where \"" << t["text"].get<std::string>() << "\" should be: " << t.dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShotsTest, ::testing::Values("540x960", "1080x1920"),
                         [](const ::testing::TestParamInfo<const char*>& size) { return std::string(size.param); });

}  // namespace

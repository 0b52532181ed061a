// The store picture tool renders a shelf view that has the store in it: the shelf's blue sign,
// the products' many colours, and not just floor and wall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

// This program's one reader of PNG files.
#include "engine/render/image.h"
#include "testkit/temp_folder.h"
#include "testkit/read_png.h"
#include "testkit/display.h"

namespace {

namespace fs = std::filesystem;

TEST(StoreShotTest, ShelfViewShowsTheStockedShelf) {
  SKIP_WITHOUT_DISPLAY();
  const fs::path tool = fs::path(TEST_BINARY_DIR) / "store_shot";
  ASSERT_TRUE(fs::exists(tool)) << tool << " is not built";
  engine::test::TempFolder dir;
  // The GL driver unloaded at exit leaves blocks the leak checker cannot name.
  const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:detect_leaks=0\" \"" + tool.string() + "\" \"" +
                              dir.path().string() + "\" --size 270x480 > \"" + (dir.path() / "log.txt").string() + "\" 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const engine::Image shot = engine::test::readPng(dir.path() / "view01.png");
  ASSERT_FALSE(shot.empty());
  for (const char* other : {"menu.png", "view12.png", "box.png"}) EXPECT_TRUE(fs::exists(dir.path() / other)) << other;

  std::set<unsigned> colours;
  int signBlue = 0, saturated = 0, samples = 0;
  for (int y = 0; y < shot.height; y += 3)
    for (int x = 0; x < shot.width; x += 3) {
      const size_t i = (size_t(y) * size_t(shot.width) + size_t(x)) * 4;
      const int r = shot.pixels[i], g = shot.pixels[i + 1], b = shot.pixels[i + 2];
      colours.insert(unsigned(r / 16) << 8 | unsigned(g / 16) << 4 | unsigned(b / 16));
      signBlue += b > 120 && b > r + 60 && b > g + 30;
      saturated += std::max({r, g, b}) - std::min({r, g, b}) > 90;
      ++samples;
    }
  EXPECT_GE(colours.size(), 60u) << "the picture looks blank";
  EXPECT_GT(signBlue, samples / 100) << "no blue sign or plinth";
  EXPECT_GT(saturated, samples / 20) << "no coloured products";
}

}  // namespace

// The store picture tool renders a shelf view that has the store in it: the shelf's blue sign,
// the products' many colours, and not just floor and wall.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <glm/glm.hpp>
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

  // High on the back wall, over the menu's aisle, the wall shows its own colour (#B8AE9C): the
  // light is balanced so that a surface facing the aisle is neither darkened nor washed out.
  const engine::Image menu = engine::test::readPng(dir.path() / "menu.png");
  ASSERT_FALSE(menu.empty());
  glm::dvec3 sum(0.0);
  int count = 0;
  for (int y = 1; y < std::max(2, menu.height / 30); ++y)
    for (int x = 1; x < menu.width / 10; ++x, ++count)
      for (int c = 0; c < 3; ++c) sum[c] += menu.pixels[(size_t(y) * size_t(menu.width) + size_t(x)) * 4 + size_t(c)];
  ASSERT_GT(count, 0);
  const glm::dvec3 wall = sum / double(count), expected(0xB8, 0xAE, 0x9C);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(wall[c], expected[c], 14.0) << "channel " << c << " of the back wall";
}

}  // namespace

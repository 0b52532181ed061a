// The smaller levels made on the CPU: each pixel the mean of what it covers, odd sides folded
// into their last pixel, down to 1×1.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/mipmaps.h"

namespace {

// The list replaces image.pixels whole, rows one after another with channels interleaved. It has
// to hold width * height * channels values, since the test compares the vectors entire.
engine::Image picture(int width, int height, int channels, std::vector<std::uint8_t> pixels) {
  engine::Image image(width, height, channels);
  image.pixels = std::move(pixels);
  return image;
}

TEST(MipmapsTest, HalvingAveragesWhatEachPixelCovers) {
  struct Case {
    const char* what;
    engine::Image from;
    engine::Image expected;
  };
  // In the first case each half of the left block adds up to 0 + 0 + 255 + 255 = 510, and 510 / 4
  // = 127.5 is expected as 128, so halves round up. The odd sides give (0 + 30 + 90) / 3 = 40 and
  // (8 * 9 + 90) / 9 = 18, every covered pixel weighing the same.
  const Case cases[] = {
      {"2x2 blocks of RGBA", picture(4, 2, 4, {0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40, 10, 20, 30, 40,
                                               0, 0, 0, 0, 255, 255, 255, 255, 10, 20, 30, 40, 10, 20, 30, 40}),
       picture(2, 1, 4, {128, 128, 128, 128, 10, 20, 30, 40})},
      {"an odd side folds its last column in", picture(3, 1, 1, {0, 30, 90}), picture(1, 1, 1, {40})},
      {"3x3 into one", picture(3, 3, 1, {9, 9, 9, 9, 9, 9, 9, 9, 90}), picture(1, 1, 1, {18})},
      {"one pixel wide stays one wide", picture(1, 4, 1, {0, 100, 200, 200}), picture(1, 2, 1, {50, 200})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::Image got = engine::halved(c.from);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
    EXPECT_EQ(got.channels, c.expected.channels);
    EXPECT_EQ(got.pixels, c.expected.pixels);
  }
}

TEST(MipmapsTest, TheLevelsGoDownToOnePixel) {
  // Sides halve rounding down: 68x85 gives 34x42, then 17x21, 8x10, 4x5, 2x2 and 1x1.
  const std::vector<engine::Image> levels = engine::smallerLevels(engine::Image(1088, 1360, 4));
  ASSERT_EQ(levels.size(), 10u);  // 544x680 ... 2x2, 1x1
  EXPECT_EQ(levels.front().width, 544);
  EXPECT_EQ(levels.front().height, 680);
  EXPECT_EQ(levels.back().width, 1);
  EXPECT_EQ(levels.back().height, 1);
  // The source itself is not among the levels, so a single pixel has none.
  EXPECT_TRUE(engine::smallerLevels(engine::Image(1, 1, 4)).empty());
  EXPECT_TRUE(engine::smallerLevels(engine::Image()).empty());
}

}  // namespace

/*
 * Paints product labels and counts their pixels by channel: red marks the band, blue the text, and
 * alpha is opaque. textCoverage reduces a label to counts and horizontal extents, which the test
 * compares for a short, a long and an empty name.
 */
#include "templates/products/product_label.h"

#include <gtest/gtest.h>

#include "engine/render/font_atlas.h"

namespace engine {
namespace {

struct Coverage {
  // minX starts far right of a label and maxX left of it, so the first text pixel replaces both.
  int inBand = 0, outsideBand = 0, minX = 1 << 20, maxX = -1;
};

Coverage textCoverage(const Image& label) {
  Coverage c;
  for (int y = 0; y < label.height; ++y)
    for (int x = 0; x < label.width; ++x) {
      if (label.at(x, y, 2) < 128) continue;
      (label.at(x, y, 0) > 0 ? c.inBand : c.outsideBand)++;
      c.minX = std::min(c.minX, x);
      c.maxX = std::max(c.maxX, x);
    }
  return c;
}

TEST(ProductLabel, PrintsTheNameInsideTheBand) {
  const auto font = FontAtlas::load();
  ASSERT_TRUE(font.has_value());
  const Image label = paintProductLabel("COLA", *font);
  ASSERT_EQ(label.width, kLabelWidth);
  ASSERT_EQ(label.height, kLabelHeight);
  EXPECT_EQ(label.at(0, 0, 0), 0);                               // above the band
  EXPECT_EQ(label.at(0, kLabelHeight / 2, 0), 255);              // in the band
  EXPECT_EQ(label.at(kLabelWidth / 2, kLabelHeight / 2, 3), 255);  // opaque everywhere

  const Coverage cola = textCoverage(label);
  EXPECT_GT(cola.inBand, 500);
  EXPECT_EQ(cola.outsideBand, 0);

  // A long name is shrunk to fit rather than cut at the edges.
  const Coverage longName = textCoverage(paintProductLabel("EXTRA CRUNCHY BREAKFAST FLAKES", *font));
  // With no text painted, the starting extents would pass the two edge checks below, so the count
  // is needed as well.
  EXPECT_GT(longName.inBand, 200);
  EXPECT_GT(longName.minX, 4);
  EXPECT_LT(longName.maxX, kLabelWidth - 5);

  EXPECT_EQ(textCoverage(paintProductLabel("", *font)).inBand, 0);
}

}  // namespace
}  // namespace engine

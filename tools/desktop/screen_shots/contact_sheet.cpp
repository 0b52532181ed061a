/*
 * Lays the pictures out on a grid in two passes: the first finds the tallest scaled height, which
 * fixes the cell size, and the second averages each picture down into its cell.
 */
#include "tools/desktop/screen_shots/contact_sheet.h"

#include <algorithm>

namespace {

constexpr int kGap = 12;
constexpr std::uint8_t kGround[4] = {0x21, 0x41, 0x8F, 0xFF};

// Each tile pixel is the mean of the picture's pixels it covers.
void shrinkInto(const engine::Image& from, engine::Image& sheet, int left, int top, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // From 540 to 240 wide, tile columns 0 to 3 average source columns 0-1, 2-3, 4-5 and 6-8;
      // the max, here and for rows, keeps at least one pixel when enlarging, so n is not zero.
      const int x0 = x * from.width / width, x1 = std::max(x0 + 1, (x + 1) * from.width / width);
      const int y0 = y * from.height / height, y1 = std::max(y0 + 1, (y + 1) * from.height / height);
      unsigned sum[4] = {0, 0, 0, 0}, n = 0;
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx, ++n)
          for (int c = 0; c < 4; ++c) sum[c] += from.at(sx, sy, c);
      for (int c = 0; c < 4; ++c) sheet.at(left + x, top + y, c) = std::uint8_t(sum[c] / n);
    }
}

}  // namespace

engine::Image contactSheet(const std::vector<engine::Image>& pictures, int columns, int tileWidth) {
  if (pictures.empty() || columns < 1 || tileWidth < 1) return {};
  int tileHeight = 0;
  for (const engine::Image& p : pictures)
    if (p.width > 0) tileHeight = std::max(tileHeight, p.height * tileWidth / p.width);
  // Rounds up: 17 pictures in 8 columns take 3 rows.
  const int rows = (int(pictures.size()) + columns - 1) / columns;
  engine::Image sheet(kGap + columns * (tileWidth + kGap), kGap + rows * (tileHeight + kGap), 4);
  for (size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = kGround[i % 4];
  for (size_t i = 0; i < pictures.size(); ++i) {
    const engine::Image& p = pictures[i];
    // A skipped picture still holds its cell, left as bare ground, so later ones don't shift.
    if (p.empty() || p.channels != 4) continue;
    const int left = kGap + int(i) % columns * (tileWidth + kGap), top = kGap + int(i) / columns * (tileHeight + kGap);
    // Pictures shorter than the tallest leave ground below them.
    shrinkInto(p, sheet, left, top, tileWidth, p.height * tileWidth / p.width);
  }
  return sheet;
}

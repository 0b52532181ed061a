/*
 * Box-filters a picture into a chain of ever smaller ones, each averaged from the level just above
 * it rather than from the full-size source.
 */
#include "engine/render/mipmaps.h"

#include <algorithm>

namespace engine {

Image halved(const Image& image) {
  if (image.empty()) return Image();
  const int width = std::max(image.width / 2, 1), height = std::max(image.height / 2, 1);
  Image out(width, height, image.channels);
  // The source columns (rows) a target pixel covers: two, or three for the last one on an odd side.
  const auto span = [](int i, int size, int sourceSize) {
    const int from = std::min(2 * i, sourceSize - 1);
    // A side of 5 halves to 2, covering 0–2 and 2–5; a side of 1 stays 1 and covers 0–1, so the
    // pixel count divided by below is never zero.
    const int to = i == size - 1 ? sourceSize : std::min(2 * i + 2, sourceSize);
    return std::pair{from, to};
  };
  const auto stride = static_cast<std::size_t>(image.channels);
  for (int y = 0; y < height; ++y) {
    const auto [y0, y1] = span(y, height, image.height);
    for (int x = 0; x < width; ++x) {
      const auto [x0, x1] = span(x, width, image.width);
      const unsigned count = unsigned((x1 - x0) * (y1 - y0));
      for (std::size_t c = 0; c < stride; ++c) {
        unsigned sum = 0;
        for (int sy = y0; sy < y1; ++sy)
          for (int sx = x0; sx < x1; ++sx)
            sum += image.pixels[(std::size_t(sy) * std::size_t(image.width) + std::size_t(sx)) * stride + c];
        // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 12 / 4 = 3,
        // where plain division would darken it to 2.
        out.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * stride + c] =
            static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return out;
}

std::vector<Image> smallerLevels(const Image& image) {
  std::vector<Image> levels;
  // `level` is re-pointed after every push_back, since growing the vector may move the images it
  // pointed into. A 5×3 picture yields 2×1, then 1×1.
  for (const Image* level = &image; !level->empty() && (level->width > 1 || level->height > 1); level = &levels.back())
    levels.push_back(halved(*level));
  return levels;
}

}  // namespace engine

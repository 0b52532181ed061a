#pragma once
// A CPU-side picture: rows top first, 1 (coverage) or 4 (RGBA) bytes per pixel.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  int channels = 4;
  std::vector<std::uint8_t> pixels;

  Image() = default;
  Image(int w, int h, int c = 4)
      : width(w > 0 ? w : 0), height(h > 0 ? h : 0), channels(c == 1 ? 1 : 4),
        pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(channels), 0) {}

  bool empty() const { return pixels.empty(); }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

  // Checked access: a coordinate or channel outside the picture throws instead of touching other memory.
  std::uint8_t& at(int x, int y, int channel = 0) { return pixels[index(x, y, channel)]; }
  std::uint8_t at(int x, int y, int channel = 0) const { return pixels[index(x, y, channel)]; }

 private:
  std::size_t index(int x, int y, int channel) const {
    if (!contains(x, y) || channel < 0 || channel >= channels) throw std::out_of_range("Image::at");
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels) +
           static_cast<std::size_t>(channel);
  }
};

}  // namespace engine

// app_icon <output-folder>: the game's icon for an installed web page, at the sizes a phone
// asks for (icon-192.png, icon-512.png): the cart sprite on the panel blue, full bleed, so that
// a launcher may cut it to any shape.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "engine/render/png.h"
#include "engine/render/sprites.h"
#include "templates/sprites/game_sprites.h"

namespace {

constexpr int kSizes[] = {192, 512};
constexpr std::uint8_t kPanel[3] = {0x21, 0x41, 0x8F};  // the look's panel blue
constexpr std::uint8_t kDisc[3] = {0xFF, 0xFF, 0xFF};   // the look's surface white, behind the cart
constexpr float kDiscShare = 0.68f;                      // of the edge: inside a round mask's safe zone
constexpr float kCartShare = 0.5f;

engine::Image paintIcon(const engine::SpriteDef& cart, int size) {
  engine::Image icon(size, size, 4);
  const float centre = size / 2.0f;
  const float disc = size * kDiscShare / 2;
  const int cartSize = int(size * kCartShare);
  const int cartAt = (size - cartSize) / 2;
  const engine::Image sprite = engine::rasteriseSprite(cart, cartSize);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - centre;
      const float dy = y + 0.5f - centre;
      // The disc's edge anti-aliased over one pixel.
      const float inside = std::clamp(disc - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      float rgb[3];
      for (int c = 0; c < 3; ++c) rgb[c] = kPanel[c] + (kDisc[c] - kPanel[c]) * inside;
      const int sx = x - cartAt;
      const int sy = y - cartAt;
      if (sprite.contains(sx, sy)) {
        const float alpha = sprite.at(sx, sy, 3) / 255.0f;
        for (int c = 0; c < 3; ++c) rgb[c] += (sprite.at(sx, sy, c) - rgb[c]) * alpha;
      }
      for (int c = 0; c < 3; ++c) icon.at(x, y, c) = std::uint8_t(std::lround(rgb[c]));
      icon.at(x, y, 3) = 255;
    }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: app_icon <output-folder>\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  const std::optional<engine::SpriteDef> cart = engine::findSprite(gameSprites(), "cart");
  if (made || !cart) {
    std::fprintf(stderr, "app_icon: %s\n", made ? made.message().c_str() : "no cart sprite");
    return 1;
  }
  for (int size : kSizes) {
    const std::filesystem::path file = folder / ("icon-" + std::to_string(size) + ".png");
    if (!engine::writePng(file.string(), paintIcon(*cart, size))) return 1;
    std::printf("%s\n", file.c_str());
  }
  return 0;
}

#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kGutter = 4;  // transparent pixels around each cell, so filtering never bleeds
constexpr int kColumns = 8;
}  // namespace

SpriteAtlas::SpriteAtlas(std::span<const SpriteDef> sprites, int spriteSize) {
  const int size = std::max(spriteSize, 1);
  const int cell = size + 2 * kGutter;
  const int count = static_cast<int>(sprites.size());
  const int rows = (count + kColumns - 1) / kColumns;
  image_ = Image(kColumns * cell, std::max(rows, 1) * cell, 4);
  const glm::vec2 atlasSize{static_cast<float>(image_.width), static_cast<float>(image_.height)};

  for (int i = 0; i < count; ++i) {
    const SpriteDef& def = sprites[static_cast<std::size_t>(i)];
    const Image sprite = rasteriseSprite(def, size);
    const int x0 = (i % kColumns) * cell + kGutter;
    const int y0 = (i / kColumns) * cell + kGutter;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 4; ++c) image_.at(x0 + x, y0 + y, c) = sprite.at(x, y, c);
    entries_.push_back({std::string(def.name), def.index,
                        {glm::vec2(x0, y0) / atlasSize, glm::vec2(x0 + size, y0 + size) / atlasSize}});
  }
}

SpriteAtlas::SpriteAtlas(Image image, std::vector<SpriteEntry> entries)
    : image_(std::move(image)), entries_(std::move(entries)) {}

std::optional<AtlasRegion> SpriteAtlas::find(int index) const {
  for (const SpriteEntry& entry : entries_)
    if (entry.index == index) return entry.region;
  return std::nullopt;
}

std::optional<AtlasRegion> SpriteAtlas::find(std::string_view name) const {
  for (const SpriteEntry& entry : entries_)
    if (entry.name == name) return entry.region;
  return std::nullopt;
}

}  // namespace engine

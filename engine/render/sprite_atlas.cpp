#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kGutter = 4;  // transparent pixels around each cell, so filtering never bleeds
constexpr int kColumns = 8;
}  // namespace

SpriteAtlas::SpriteAtlas(int spriteSize, int pictureCells) {
  const auto table = spriteTable();
  const int size = std::max(spriteSize, 1);
  size_ = size;
  const int cell = size + 2 * kGutter;
  const int count = static_cast<int>(table.size());
  const int spriteRows = (count + kColumns - 1) / kColumns;
  const int pictures = std::max(pictureCells, 0);
  const int rows = spriteRows + (pictures + kColumns - 1) / kColumns;
  image_ = Image(kColumns * cell, std::max(rows, 1) * cell, 4);
  const glm::vec2 atlasSize{static_cast<float>(image_.width), static_cast<float>(image_.height)};

  for (int i = 0; i < count; ++i) {
    const SpriteDef& def = table[static_cast<std::size_t>(i)];
    const Image sprite = rasteriseSprite(def, size);
    const int x0 = (i % kColumns) * cell + kGutter;
    const int y0 = (i / kColumns) * cell + kGutter;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 4; ++c) image_.at(x0 + x, y0 + y, c) = sprite.at(x, y, c);
    byIndex_[def.index] = {glm::vec2(x0, y0) / atlasSize, glm::vec2(x0 + size, y0 + size) / atlasSize};
  }
  for (int i = 0; i < pictures; ++i) {
    const glm::ivec2 at{(i % kColumns) * cell + kGutter, (spriteRows + i / kColumns) * cell + kGutter};
    cells_.push_back({{glm::vec2(at) / atlasSize, glm::vec2(at + size) / atlasSize}, at});
  }
  cellNames_.resize(cells_.size());
}

std::optional<PicturePlace> SpriteAtlas::placePicture(const std::string& name, const Image& picture) {
  if (cells_.empty() || picture.width != size_ || picture.height != size_ || picture.channels != 4) return std::nullopt;
  std::size_t cell = nextCell_;
  if (const auto held = pictures_.find(name); held != pictures_.end()) {
    cell = held->second;  // painted again in its own place
  } else {
    nextCell_ = (nextCell_ + 1) % cells_.size();
    if (!cellNames_[cell].empty()) pictures_.erase(cellNames_[cell]);
    cellNames_[cell] = name;
    pictures_[name] = cell;
  }
  const glm::ivec2 at = cells_[cell].pixel;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      for (int c = 0; c < 4; ++c) image_.at(at.x + x, at.y + y, c) = picture.at(x, y, c);
  return cells_[cell];
}

std::optional<AtlasRegion> SpriteAtlas::find(int index) const {
  const auto found = byIndex_.find(index);
  if (found == byIndex_.end()) return std::nullopt;
  return found->second;
}

std::optional<AtlasRegion> SpriteAtlas::find(std::string_view name) const {
  if (const auto def = findSprite(name)) return find(def->index);
  const auto picture = pictures_.find(name);
  if (picture == pictures_.end()) return std::nullopt;
  return cells_[picture->second].region;
}

}  // namespace engine

/*
 * Packs sprites into a grid of equal cells in one picture and answers lookups with texture
 * fractions. Both constructors end by growing the picture downwards with rows of empty cells,
 * which placePicture later fills by name. Growing changes the height, so the sprites' vertical
 * fractions are rescaled at that point. Once the cells have all been used, they are handed out
 * again in turn.
 */
#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kGutter = 4;  // transparent pixels around each cell, so filtering never bleeds
constexpr int kColumns = 8;
}  // namespace

SpriteAtlas::SpriteAtlas(std::span<const SpriteDef> sprites, int spriteSize, int pictureCells)
    : size_(std::max(spriteSize, 1)) {
  // A 128 pixel sprite takes a 136 pixel cell, so eight columns are 1088 pixels wide. 22 sprites
  // then need three rows, 408 pixels.
  const int cell = size_ + 2 * kGutter;
  const int count = static_cast<int>(sprites.size());
  const int rows = (count + kColumns - 1) / kColumns;
  // At least one row is made, so an empty table still gives a picture with a real size to divide
  // by.
  image_ = Image(kColumns * cell, std::max(rows, 1) * cell, 4);
  const glm::vec2 atlasSize{static_cast<float>(image_.width), static_cast<float>(image_.height)};

  for (int i = 0; i < count; ++i) {
    const SpriteDef& def = sprites[static_cast<std::size_t>(i)];
    const Image sprite = rasteriseSprite(def, size_);
    const int x0 = (i % kColumns) * cell + kGutter;
    const int y0 = (i / kColumns) * cell + kGutter;
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x)
        for (int c = 0; c < 4; ++c) image_.at(x0 + x, y0 + y, c) = sprite.at(x, y, c);
    entries_.push_back({std::string(def.name), def.index,
                        {glm::vec2(x0, y0) / atlasSize, glm::vec2(x0 + size_, y0 + size_) / atlasSize}});
  }
  addPictureCells(pictureCells);
}

SpriteAtlas::SpriteAtlas(Image image, std::vector<SpriteEntry> entries, int spriteSize, int pictureCells)
    : size_(std::max(spriteSize, 1)), image_(std::move(image)), entries_(std::move(entries)) {
  addPictureCells(pictureCells);
}

void SpriteAtlas::addPictureCells(int count) {
  const int cell = size_ + 2 * kGutter;
  const int pictures = std::max(count, 0);
  // A picture narrower than the eight-column grid gets no cells, and placePicture then returns
  // nothing.
  if (pictures == 0 || image_.width < kColumns * cell) return;
  const int top = image_.height;
  const int height = top + (pictures + kColumns - 1) / kColumns * cell;
  // The width is unchanged, so the old rows keep their offsets and the new ones are appended as
  // transparent pixels.
  image_.pixels.resize(static_cast<std::size_t>(image_.width) * static_cast<std::size_t>(height) * 4, 0);
  image_.height = height;
  // The sprites keep their pixels; their regions are fractions of a taller picture now.
  const float shrink = static_cast<float>(top) / static_cast<float>(height);
  // With 408 rows of sprites and 32 picture cells, four rows add 544 and the height becomes 952. A
  // v of 1.0 turns into 408 / 952, about 0.43, and still names the same pixel row.
  for (SpriteEntry& entry : entries_) {
    entry.region.uvMin.y *= shrink;
    entry.region.uvMax.y *= shrink;
  }
  const glm::vec2 atlasSize{static_cast<float>(image_.width), static_cast<float>(height)};
  for (int i = 0; i < pictures; ++i) {
    const glm::ivec2 at{(i % kColumns) * cell + kGutter, top + (i / kColumns) * cell + kGutter};
    cells_.push_back({{glm::vec2(at) / atlasSize, glm::vec2(at + size_) / atlasSize}, at});
  }
  cellNames_.resize(cells_.size());
}

std::optional<PicturePlace> SpriteAtlas::placePicture(const std::string& name, const Image& picture) {
  if (cells_.empty() || picture.width != size_ || picture.height != size_ || picture.channels != 4) return std::nullopt;
  std::size_t cell = nextCell_;
  if (const auto held = pictures_.find(name); held != pictures_.end()) {
    cell = held->second;  // painted again in its own place
  } else {
    // Cells are taken in a circle. Repainting a held name does not move this index, so a picture's
    // turn to give way depends on when it first got its cell.
    nextCell_ = (nextCell_ + 1) % cells_.size();
    // The former holder's name must go, or find() would return the new picture for the old name.
    if (!cellNames_[cell].empty()) pictures_.erase(cellNames_[cell]);
    cellNames_[cell] = name;
    pictures_[name] = cell;
  }
  const glm::ivec2 at = cells_[cell].pixel;
  for (int y = 0; y < size_; ++y)
    for (int x = 0; x < size_; ++x)
      for (int c = 0; c < 4; ++c) image_.at(at.x + x, at.y + y, c) = picture.at(x, y, c);
  // Only the picture in memory has changed here; the returned pixel position tells the caller
  // where to update a texture.
  return cells_[cell];
}

std::optional<AtlasRegion> SpriteAtlas::find(int index) const {
  for (const SpriteEntry& entry : entries_)
    if (entry.index == index) return entry.region;
  return std::nullopt;
}

std::optional<AtlasRegion> SpriteAtlas::find(std::string_view name) const {
  for (const SpriteEntry& entry : entries_)
    if (entry.name == name) return entry.region;
  // Sprites were searched first, so a placed picture with a sprite's name is not reachable through
  // find().
  const auto picture = pictures_.find(name);
  if (picture == pictures_.end()) return std::nullopt;
  return cells_[picture->second].region;
}

}  // namespace engine

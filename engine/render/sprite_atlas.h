#pragma once
// Sprites rasterised once and packed into one RGBA picture, for one texture upload; found by
// name or by index. Made from a table of painters, or from the parts of one baked earlier. Below
// the sprites there is room for pictures painted at run time (picture_painter.h), placed by name
// as they come.
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/sprites.h"

namespace engine {

struct AtlasRegion {
  glm::vec2 uvMin{0.0f};  // (0,0) = first pixel of the first row
  glm::vec2 uvMax{0.0f};
  friend bool operator==(const AtlasRegion&, const AtlasRegion&) = default;
};

struct SpriteEntry {
  std::string name;
  int index = -1;
  AtlasRegion region;
  friend bool operator==(const SpriteEntry&, const SpriteEntry&) = default;
};

// Where a run-time picture went: its region, and its top-left pixel for a texture update.
struct PicturePlace {
  AtlasRegion region;
  glm::ivec2 pixel{0};
};

class SpriteAtlas {
 public:
  static constexpr int kPictureCells = 32;  // more than any screen shows at once

  explicit SpriteAtlas(std::span<const SpriteDef> sprites = spriteTable(), int spriteSize = kSpriteSize,
                       int pictureCells = kPictureCells);
  // From a baked atlas's parts: its picture of the sprites alone, their entries and their size.
  SpriteAtlas(Image image, std::vector<SpriteEntry> entries, int spriteSize, int pictureCells = kPictureCells);

  // Procedural sprites first, then the pictures placed so far.
  std::optional<AtlasRegion> find(std::string_view name) const;
  std::optional<AtlasRegion> find(int index) const;
  const Image& image() const { return image_; }  // straight alpha
  const std::vector<SpriteEntry>& entries() const { return entries_; }
  int spriteSize() const { return size_; }

  // Puts a picture (spriteSize() square, RGBA) into a free cell under `name`; when every cell is
  // taken, the one placed longest ago gives way. nullopt when the atlas has no picture cells or
  // the picture is not the cells' size.
  std::optional<PicturePlace> placePicture(const std::string& name, const Image& picture);

 private:
  // Rows of empty picture cells below what the picture holds; the sprites' regions follow.
  void addPictureCells(int count);

  int size_ = kSpriteSize;
  Image image_;
  std::vector<SpriteEntry> entries_;  // a few dozen: a scan is as quick as a map
  std::vector<PicturePlace> cells_;                           // the picture cells, in order
  std::vector<std::string> cellNames_;                        // who holds each cell; empty: free
  std::map<std::string, std::size_t, std::less<>> pictures_;  // name -> cell; looked up without a copy
  std::size_t nextCell_ = 0;
};

}  // namespace engine

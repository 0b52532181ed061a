#pragma once
// Every procedural sprite rasterised once and packed into one RGBA picture, for one texture upload,
// with room for pictures painted at run time (picture_painter.h), placed by name as they come.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/sprites.h"

namespace engine {

struct AtlasRegion {
  glm::vec2 uvMin{0.0f};  // (0,0) = first pixel of the first row
  glm::vec2 uvMax{0.0f};
};

// Where a run-time picture went: its region, and its top-left pixel for a texture update.
struct PicturePlace {
  AtlasRegion region;
  glm::ivec2 pixel{0};
};

class SpriteAtlas {
 public:
  static constexpr int kPictureCells = 32;  // more than any screen shows at once

  explicit SpriteAtlas(int spriteSize = kSpriteSize, int pictureCells = kPictureCells);

  // Procedural sprites first, then the pictures placed so far.
  std::optional<AtlasRegion> find(std::string_view name) const;
  std::optional<AtlasRegion> find(int index) const;
  const Image& image() const { return image_; }  // straight alpha
  int spriteSize() const { return size_; }

  // Puts a picture (spriteSize() square, RGBA) into a free cell under `name`; when every cell is
  // taken, the one placed longest ago gives way. nullopt when the atlas has no picture cells or
  // the picture is not the cells' size.
  std::optional<PicturePlace> placePicture(const std::string& name, const Image& picture);

 private:
  int size_ = kSpriteSize;
  Image image_;
  std::unordered_map<int, AtlasRegion> byIndex_;
  std::vector<PicturePlace> cells_;                           // the picture cells, in order
  std::vector<std::string> cellNames_;                        // who holds each cell; empty: free
  std::map<std::string, std::size_t, std::less<>> pictures_;  // name -> cell; looked up without a copy
  std::size_t nextCell_ = 0;
};

}  // namespace engine

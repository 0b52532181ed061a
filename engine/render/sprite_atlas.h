#pragma once
// Sprites rasterised once and packed into one RGBA picture, for one texture upload; found by
// name or by index. Made from a table of painters, or from the parts of one baked earlier.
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

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::span<const SpriteDef> sprites = spriteTable(), int spriteSize = kSpriteSize);
  SpriteAtlas(Image image, std::vector<SpriteEntry> entries);

  std::optional<AtlasRegion> find(std::string_view name) const;
  std::optional<AtlasRegion> find(int index) const;
  const Image& image() const { return image_; }  // straight alpha
  const std::vector<SpriteEntry>& entries() const { return entries_; }

 private:
  Image image_;
  std::vector<SpriteEntry> entries_;  // a few dozen: a scan is as quick as a map
};

}  // namespace engine

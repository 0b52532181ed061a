#pragma once
// Every procedural sprite rasterised once and packed into one RGBA picture, for one texture upload.
#include <optional>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/render/image.h"
#include "engine/render/sprites.h"

namespace engine {

struct AtlasRegion {
  glm::vec2 uvMin{0.0f};  // (0,0) = first pixel of the first row
  glm::vec2 uvMax{0.0f};
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(int spriteSize = kSpriteSize);

  std::optional<AtlasRegion> find(std::string_view name) const;
  std::optional<AtlasRegion> find(int index) const;
  const Image& image() const { return image_; }  // straight alpha

 private:
  Image image_;
  std::unordered_map<int, AtlasRegion> byIndex_;
};

}  // namespace engine

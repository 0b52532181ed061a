#pragma once
// Product labels painted on demand, one cell per distinct text, in one texture.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/backends/desktop/gl_objects.h"
#include "engine/render/font_atlas.h"

namespace engine::gl {

class LabelAtlas {
 public:
  explicit LabelAtlas(const FontAtlas& font);

  // The cell's top-left in texture coordinates. Texts beyond the atlas's room share the blank cell.
  glm::vec2 cellFor(const std::string& text);
  glm::vec2 cellSize() const;  // in texture coordinates
  const Object& texture() const { return texture_; }

 private:
  const FontAtlas& font_;  // owned by the renderer, which also owns this atlas
  Object texture_;
  std::unordered_map<std::string, int> cells_;
  int used_ = 1;  // cell 0: a label without text
};

}  // namespace engine::gl

#pragma once
// Labels painted on demand by the game's painter, one cell per distinct text, in one texture.
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "engine/backends/desktop/gl_objects.h"
#include "engine/render/font_atlas.h"
#include "engine/render/label_painter.h"

namespace engine::gl {

class LabelAtlas {
 public:
  // Without a painter every cell stays blank.
  LabelAtlas(const FontAtlas& font, LabelPainter paint);

  // The cell's top-left in texture coordinates. Texts beyond the atlas's room share the blank cell.
  glm::vec2 cellFor(const std::string& text);
  glm::vec2 cellSize() const;  // in texture coordinates
  // None until the first label is asked for: a frame without labels (the loading screen's)
  // needs no 8 MiB texture.
  const Object& texture() const { return texture_; }

 private:
  void makeTexture();
  // Paints `text` into `cell`; false (and a log line) when the painter gives no label-sized picture.
  bool paintInto(int cell, const std::string& text);

  const FontAtlas& font_;  // owned by the renderer, which also owns this atlas
  LabelPainter paint_;
  Object texture_;
  std::unordered_map<std::string, int> cells_;
  int used_ = 1;  // cell 0: a label without text
};

}  // namespace engine::gl

#include "engine/backends/desktop/gl_label_atlas.h"

#include "engine/backends/desktop/gl_texture.h"
#include "engine/log.h"
#include "engine/render/product_label.h"

namespace engine::gl {
namespace {
constexpr int kColumns = 8, kRows = 16;
constexpr int kCells = kColumns * kRows;

glm::ivec2 cellOrigin(int cell) { return {(cell % kColumns) * kLabelWidth, (cell / kColumns) * kLabelHeight}; }
}  // namespace

LabelAtlas::LabelAtlas(const FontAtlas& font)
    : font_(font), texture_(uploadTexture(Image(kColumns * kLabelWidth, kRows * kLabelHeight, 4), {})) {
  updateTexture(texture_, 0, 0, paintProductLabel("", font_));
}

glm::vec2 LabelAtlas::cellSize() const { return {1.0f / kColumns, 1.0f / kRows}; }

glm::vec2 LabelAtlas::cellFor(const std::string& text) {
  int cell = 0;
  if (!text.empty()) {
    const auto found = cells_.find(text);
    if (found != cells_.end()) {
      cell = found->second;
    } else if (used_ < kCells) {
      cell = used_++;
      cells_.emplace(text, cell);
      const glm::ivec2 origin = cellOrigin(cell);
      updateTexture(texture_, origin.x, origin.y, paintProductLabel(text, font_));
    } else {
      cells_.emplace(text, 0);
      Log::warning("product labels: no room left for \"" + text + "\"; it is printed without text");
    }
  }
  const glm::ivec2 origin = cellOrigin(cell);
  return {static_cast<float>(origin.x) / (kColumns * kLabelWidth), static_cast<float>(origin.y) / (kRows * kLabelHeight)};
}

}  // namespace engine::gl

/*
 * Gives each distinct label text a cell in one shared texture, painted when the text is first
 * asked for and looked up from then on. Cells are handed out in order and not taken back, so 127
 * texts fit beside the blank cell 0. A text that cannot be painted or finds no room is remembered
 * as cell 0, which keeps it from being painted or warned about on every request.
 */
#include "engine/backends/desktop/gl_label_atlas.h"

#include "engine/backends/desktop/gl_texture.h"
#include "engine/guard.h"
#include "engine/log.h"

namespace engine::gl {
namespace {
constexpr int kColumns = 8, kRows = 16;
constexpr int kCells = kColumns * kRows;

// A label's channels are masks (the band, its stripes, the ink): two of them all or nothing, and
// the ink's edges smooth in 32 steps, so 16 bits a pixel hold them, in half the memory.
constexpr Texels kLabelTexels = Texels::Rgb565;

// Cells run left to right, then down: cell 10 is in column 2 of row 1.
glm::ivec2 cellOrigin(int cell) { return {(cell % kColumns) * kLabelWidth, (cell / kColumns) * kLabelHeight}; }
}  // namespace

LabelAtlas::LabelAtlas(const FontAtlas& font, LabelPainter paint) : font_(font), paint_(std::move(paint)) {}

void LabelAtlas::makeTexture() {
  if (texture_) return;
  texture_ = blankTexture(kColumns * kLabelWidth, kRows * kLabelHeight, kLabelTexels);
  // Cell 0 gets the painter's picture for an empty text, which all labels without text of their
  // own then share.
  paintInto(0, "");
}

glm::vec2 LabelAtlas::cellSize() const { return {1.0f / kColumns, 1.0f / kRows}; }

bool LabelAtlas::paintInto(int cell, const std::string& text) {
  Image label;
  const auto owner = [&] { return "label \"" + text + "\""; };
  if (!paint_ || !guarded("painting", owner, [&] { label = paint_(text, font_); })) return false;
  if (label.width != kLabelWidth || label.height != kLabelHeight || label.channels != 4) {
    Log::warning("labels: the painter gave a " + std::to_string(label.width) + "x" + std::to_string(label.height) +
                 " picture for \"" + text + "\", not " + std::to_string(kLabelWidth) + "x" + std::to_string(kLabelHeight) +
                 " RGBA; it is printed blank");
    return false;
  }
  const glm::ivec2 origin = cellOrigin(cell);
  updateTexture(texture_, origin.x, origin.y, label, kLabelTexels);
  return true;
}

glm::vec2 LabelAtlas::cellFor(const std::string& text) {
  makeTexture();
  int cell = 0;
  if (!text.empty() && paint_) {
    const auto found = cells_.find(text);
    if (found != cells_.end()) {
      cell = found->second;
    } else if (used_ < kCells && paintInto(used_, text)) {
      // The cell is taken only after painting succeeded, so a failed text leaves it for the next
      // one.
      cell = used_++;
      cells_.emplace(text, cell);
    } else {
      cells_.emplace(text, 0);
      if (used_ >= kCells) Log::warning("labels: no room left for \"" + text + "\"; it is printed without text");
    }
  }
  const glm::ivec2 origin = cellOrigin(cell);
  return {static_cast<float>(origin.x) / (kColumns * kLabelWidth), static_cast<float>(origin.y) / (kRows * kLabelHeight)};
}

}  // namespace engine::gl

/*
 * Turns a text into coloured quads at its place on screen, redoing the shaping only when needed. A
 * request first finds or makes a layout at the origin, then copies its quads into a shared buffer,
 * shifted and tinted. Ending the frame advances the counter by which idle entries age.
 */
#include "engine/render/text_layout_cache.h"

#include <iterator>

namespace engine {

bool TextLayoutCache::Entry::shapes(const UiText& t) const {
  // Position and colour are left out, since they are applied to the copied quads afterwards.
  return text == t.text && size == t.rect.size && fontSize == t.fontSize && hAlign == t.hAlign && vAlign == t.vAlign &&
         bold == t.bold && wrap == t.wrap && rich == t.rich && minFontSize == t.minFontSize;
}

// In white at full strength: the widget's colour is applied as the quads are placed.
TextLayout TextLayoutCache::layoutAtOrigin(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites) {
  TextStyle style = styleOf(text);
  style.colour = Colour(1.0f);
  return layoutText(text.text, {glm::vec2(0.0f), text.rect.size}, style, font, sprites);
}

const TextLayout& TextLayoutCache::laidOut(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites) {
  if (text.widget == 0) {
    ++layoutsMade_;
    uncached_ = layoutAtOrigin(text, font, sprites);
    return uncached_;
  }
  Entry& entry = entries_[text.widget];
  // Stamped before the early return, so a reused layout also counts as drawn.
  entry.drawn = frame_;
  if (entry.made && entry.shapes(text)) return entry.layout;
  ++layoutsMade_;
  entry.text = text.text;
  entry.size = text.rect.size;
  entry.fontSize = text.fontSize;
  entry.hAlign = text.hAlign;
  entry.vAlign = text.vAlign;
  entry.bold = text.bold;
  entry.wrap = text.wrap;
  entry.rich = text.rich;
  entry.minFontSize = text.minFontSize;
  entry.layout = layoutAtOrigin(text, font, sprites);
  entry.made = true;
  return entry.layout;
}

std::span<const TextQuad> TextLayoutCache::layout(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites) {
  const TextLayout& layout = laidOut(text, font, sprites);
  placed_.resize(layout.quads.size());
  for (std::size_t i = 0; i < layout.quads.size(); ++i) {
    // A copy, so the cached quad stays relative to the origin for later frames.
    TextQuad q = layout.quads[i];
    q.min += text.rect.position;
    q.max += text.rect.position;
    // As laid out in the widget's colour: the style's colour, or a tag's colour or a sprite's
    // white faded by the widget's alpha.
    q.colour = q.styleColour ? text.colour : Colour(glm::vec3(q.colour), q.colour.w * text.colour.w);
    placed_[i] = q;
  }
  return placed_;
}

void TextLayoutCache::endFrame() {
  ++frame_;
  if (frame_ % kKeptFrames != 0) return;
  // Sweeps come every 120 frames: an entry last drawn in frame 120 has age 120 at 240, stays, and
  // goes at 360.
  std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.drawn > kKeptFrames; });
}

}  // namespace engine

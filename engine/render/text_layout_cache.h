#pragma once
// The layouts of a renderer's texts kept from frame to frame, one per text widget: a text is laid
// out again only when what shapes it changes (its text, font size, boldness, alignment, wrap,
// rich-text switch or the size of its rectangle). Layouts are kept relative to the rectangle's
// lower-left corner and apart from the widget's colour, so a text that moves or fades keeps its
// layout. A text that names no widget is laid out each time. A steady frame allocates nothing.
// One cache serves one font and one sprite atlas (a renderer's).
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_layout.h"

namespace engine {

class TextLayoutCache {
 public:
  // Frames a widget's layout is kept while it is not drawn (a hidden screen, a faded text).
  static constexpr std::uint64_t kKeptFrames = 120;

  // The quads of `text` at its rectangle in its colours; valid until the next call.
  std::span<const TextQuad> layout(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites);
  // After each frame: forgets the layouts of widgets not drawn for kKeptFrames frames.
  void endFrame();

  std::size_t size() const { return entries_.size(); }
  std::uint64_t layoutsMade() const { return layoutsMade_; }

 private:
  // What shapes a layout, and the layout made from it.
  struct Entry {
    std::string text;
    glm::vec2 size{0.0f};
    float fontSize = 0.0f;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool bold = false, wrap = true, rich = true;
    float minFontSize = 0.0f;
    TextLayout layout;
    bool made = false;
    std::uint64_t drawn = 0;  // the frame it was last drawn in

    bool shapes(const UiText& t) const;
  };

  const TextLayout& laidOut(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites);
  static TextLayout layoutAtOrigin(const UiText& text, const FontAtlas& font, const SpriteAtlas* sprites);

  std::unordered_map<std::uint64_t, Entry> entries_;
  TextLayout uncached_;
  std::vector<TextQuad> placed_;
  std::uint64_t frame_ = 0;
  std::uint64_t layoutsMade_ = 0;
};

}  // namespace engine

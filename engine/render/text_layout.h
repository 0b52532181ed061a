#pragma once
// Lays rich text out in a screen rectangle: runs of glyphs and inline sprites, word wrap,
// alignment. The result is a list of textured quads any renderer (or a CPU painter) can draw.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/font_atlas.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

struct TextStyle {
  float fontSize = 32.0f;
  Colour colour{1.0f};
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = true;
  bool rich = true;  // off: tags are shown as written
  // Above 0: a text too big for its rectangle is set smaller, down to this size, until it fits.
  float minFontSize = 0.0f;
};

TextStyle styleOf(const UiText& text);

// Pixels with the origin at the bottom-left, y up; atlas coordinates with (0,0) at the first row.
struct TextQuad {
  glm::vec2 min{0.0f};  // bottom-left corner
  glm::vec2 max{0.0f};  // top-right corner
  glm::vec2 uvTopLeft{0.0f};
  glm::vec2 uvBottomRight{0.0f};
  Colour colour{1.0f};
  bool sprite = false;  // from the sprite atlas, else from the font atlas
  bool styleColour = false;  // in the style's colour (no colour tag, no sprite)
};

struct TextLayout {
  std::vector<TextQuad> quads;
  glm::vec2 size{0.0f};  // the widest line and the height of all lines
  int lines = 0;
};

// Sprites are looked up in `sprites` when given; without it, sprite tags take no room.
TextLayout layoutText(std::string_view richText, const ScreenRect& rect, const TextStyle& style, const FontAtlas& font,
                      const SpriteAtlas* sprites);

}  // namespace engine

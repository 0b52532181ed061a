/*
 * Turns a string into positioned quads for glyphs and inline sprites, in a space where y grows
 * upwards. The text is split into styled runs, the runs into measured items, and the items into
 * lines that refer to them by index range. Line heights then give the block's size, from which
 * alignment places each line and its quads. If the result overflows its rectangle and a minimum
 * font size is set, layoutText repeats the whole pass with a smaller font.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <optional>

#include "engine/render/rich_text.h"

namespace engine {
namespace {

// Inline sprites sit a little below the baseline and are a little taller than a capital.
constexpr float kSpriteScale = 1.1f;
// At font size 100 a sprite is 110 pixels tall, from 17 below the baseline to 93 above it. The gap
// adds 6 to its advance, half on each side.
constexpr float kSpriteDrop = 0.17f;
constexpr float kSpriteGap = 0.06f;

struct Item {
  enum class Kind { Glyph, Sprite, Space, Newline };
  Kind kind = Kind::Glyph;
  Glyph glyph;
  AtlasRegion region;
  float size = 0.0f;  // font size in pixels
  float advance = 0.0f;
  Colour colour{1.0f};
  // True when no colour tag applied, so the quad can say that its colour is the widget's own.
  bool styleColour = false;
  bool bold = false;
};

struct Line {
  std::size_t begin = 0, end = 0;  // items [begin, end)
  // Measured up to the end of the last word: trailing spaces do not count, so they cannot shift
  // centred or right-aligned text.
  float width = 0.0f;
  float ascent = 0.0f, descent = 0.0f, height = 0.0f;
};

// One code point from UTF-8; a malformed sequence yields U+FFFD and consumes one byte.
char32_t nextCodepoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
  // impossible lead.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82 AC
  // starts as 0x2, becomes 0x82 and ends as 0x20AC.
  char32_t cp = length == 1 ? lead : static_cast<char32_t>(lead & (0x7F >> length));
  for (int k = 1; k < length; ++k) {
    const unsigned char next = byte(i + static_cast<std::size_t>(k));
    // Only the lead is consumed, so the byte that broke the sequence is read again as a possible
    // start of its own.
    if ((next & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

std::vector<Item> itemsOf(std::string_view richText, const TextStyle& style, const FontAtlas& font,
                          const SpriteAtlas* sprites) {
  std::vector<Item> items;
  std::vector<RichRun> runs;
  if (style.rich) {
    runs = parseRichText(richText);
  } else {
    // Without rich text the whole string is one run, and tags in it are drawn as written.
    runs.emplace_back().text = richText;
  }
  for (const RichRun& run : runs) {
    Item base;
    // A pixel size from a tag replaces the style's size, so such a run does not shrink when
    // layoutText lowers the font size. Percentages do follow it: 50% of 40 is 20.
    base.size = (run.size > 0.0f ? run.size : style.fontSize) * run.sizeScale;
    base.bold = style.bold || run.bold;
    // The tag's alpha is multiplied by the style's, so a fading widget fades its coloured words as
    // well.
    base.colour = run.colour ? Colour(glm::vec3(*run.colour), run.colour->w * style.colour.w) : style.colour;
    base.styleColour = !run.colour;
    if (run.kind == RichRun::Kind::Sprite) {
      const auto region = !sprites ? std::nullopt
                          : run.spriteName.empty() ? sprites->find(run.spriteIndex)
                                                   : sprites->find(run.spriteName);
      // An unknown sprite, or a layout without an atlas, leaves no gap in the text.
      if (!region) continue;
      Item item = base;
      item.kind = Item::Kind::Sprite;
      item.region = *region;
      // White keeps the sprite's own colours; only the widget's alpha reaches it.
      item.colour = {1.0f, 1.0f, 1.0f, style.colour.w};
      item.styleColour = false;
      item.advance = item.size * (kSpriteScale + kSpriteGap);
      items.push_back(item);
      continue;
    }
    for (std::size_t i = 0; i < run.text.size();) {
      const char32_t cp = nextCodepoint(run.text, i);
      if (cp == U'\r') continue;
      Item item = base;
      item.kind = cp == U'\n' ? Item::Kind::Newline : (cp == U' ' || cp == U'\t') ? Item::Kind::Space : Item::Kind::Glyph;
      // A tab is measured as a plain space.
      item.glyph = font.glyph(item.kind == Item::Kind::Space ? U' ' : cp, item.bold);
      item.advance = item.kind == Item::Kind::Newline ? 0.0f : item.glyph.advance * item.size;
      if (!items.empty()) {
        Item& previous = items.back();
        // Kerning is added to the earlier glyph's advance, so line breaking already measures it.
        // The previous item may come from another run: a colour change inside a word keeps its
        // kerning, a change of weight or size does not.
        if (previous.kind == Item::Kind::Glyph && item.kind == Item::Kind::Glyph && previous.bold == item.bold &&
            previous.size == item.size)
          previous.advance += font.kerning(previous.glyph, item.glyph, item.bold) * item.size;
      }
      items.push_back(item);
    }
  }
  return items;
}

bool isBlank(const Item& item) { return item.kind == Item::Kind::Space || item.kind == Item::Kind::Newline; }

// Greedy filling: a word that does not fit goes to the next line; a word wider than the whole
// line is cut between characters.
std::vector<Line> breakLines(const std::vector<Item>& items, float maxWidth, bool wrap) {
  std::vector<Line> lines;
  Line line;
  float pen = 0.0f;
  const auto close = [&](std::size_t end) {
    line.end = end;
    lines.push_back(line);
    line = Line{};
    pen = 0.0f;
  };
  std::size_t i = 0;
  while (i < items.size()) {
    const Item& item = items[i];
    if (item.kind == Item::Kind::Newline) {
      close(i);
      // The newline belongs to no line. Two in a row therefore give an empty line, whose begin
      // still points at the second newline.
      line.begin = ++i;
      continue;
    }
    if (item.kind == Item::Kind::Space) {
      pen += item.advance;
      ++i;
      continue;
    }
    std::size_t wordEnd = i;
    float wordWidth = 0.0f;
    while (wordEnd < items.size() && !isBlank(items[wordEnd])) wordWidth += items[wordEnd++].advance;
    // Spaces move only the pen, so a width above zero means that a word has been placed.
    const bool lineHasWord = line.width > 0.0f;
    if (wrap && lineHasWord && pen + wordWidth > maxWidth) {
      // The spaces before the wrapped word are left out of both lines, so the new one starts
      // flush.
      std::size_t contentEnd = i;
      while (contentEnd > line.begin && items[contentEnd - 1].kind == Item::Kind::Space) --contentEnd;
      close(contentEnd);
      line.begin = i;
    }
    // Checked again because closing the line reset the pen. A word that still does not fit is cut:
    // with items 10 wide and a limit of 25, five letters become lines of two, two and one.
    if (wrap && pen + wordWidth > maxWidth) {
      for (; i < wordEnd; ++i) {
        // A line takes at least one item even when that item is wider than the limit; otherwise
        // empty lines would be produced.
        if (pen + items[i].advance > maxWidth && i > line.begin) {
          close(i);
          line.begin = i;
        }
        pen += items[i].advance;
        line.width = pen;
      }
      continue;
    }
    pen += wordWidth;
    line.width = pen;
    i = wordEnd;
  }
  std::size_t contentEnd = items.size();
  while (contentEnd > line.begin && items[contentEnd - 1].kind == Item::Kind::Space && line.width > 0.0f) --contentEnd;
  // The last line is closed even when it is empty, so text ending in a newline counts one more
  // line.
  close(line.width > 0.0f ? contentEnd : items.size());
  return lines;
}

}  // namespace

TextStyle styleOf(const UiText& text) {
  // Filled by position, so this order must match the order of TextStyle's fields.
  return {text.fontSize, text.colour, text.hAlign, text.vAlign, text.bold, text.wrap, text.rich, text.minFontSize};
}

namespace {
TextLayout layoutAtSize(std::string_view richText, const ScreenRect& rect, const TextStyle& style, const FontAtlas& font,
                        const SpriteAtlas* sprites);
}

TextLayout layoutText(std::string_view richText, const ScreenRect& rect, const TextStyle& style, const FontAtlas& font,
                      const SpriteAtlas* sprites) {
  TextLayout layout = layoutAtSize(richText, rect, style, font, sprites);
  // Shrinking may move the line breaks, so each try measures again; a few steps reach the floor.
  TextStyle smaller = style;
  // Reads `layout` by reference, so each call judges the latest try.
  const auto tooBig = [&] { return layout.size.x > rect.size.x || layout.size.y > rect.size.y; };
  for (int tries = 0; tries < 6 && tooBig() && smaller.fontSize > style.minFontSize && style.minFontSize > 0.0f; ++tries) {
    const float fit = std::min(rect.size.x / std::max(layout.size.x, 1.0f), rect.size.y / std::max(layout.size.y, 1.0f));
    // Text 125 wide in a rectangle of 100 takes the font from 40 to 32. The 0.97 cap makes each
    // try shrink by at least 3 percent unless the floor stops it. After six tries the last layout
    // is returned, even if it still overflows.
    smaller.fontSize = std::max(style.minFontSize, smaller.fontSize * std::min(fit, 0.97f));
    layout = layoutAtSize(richText, rect, smaller, font, sprites);
  }
  return layout;
}

namespace {
TextLayout layoutAtSize(std::string_view richText, const ScreenRect& rect, const TextStyle& style, const FontAtlas& font,
                        const SpriteAtlas* sprites) {
  TextLayout layout;
  const std::vector<Item> items = itemsOf(richText, style, font, sprites);
  if (items.empty()) return layout;
  std::vector<Line> lines = breakLines(items, rect.size.x, style.wrap);

  float blockHeight = 0.0f;
  for (Line& line : lines) {
    float size = 0.0f;
    for (std::size_t i = line.begin; i < line.end; ++i) size = std::max(size, items[i].size);
    // An empty line has no items to measure, so it takes the size of the newline at its start, or
    // the style's size at the end of the text.
    if (size <= 0.0f) size = line.begin < items.size() ? items[line.begin].size : style.fontSize;
    // Metrics follow the style's weight, so a bold tag inside a line does not change its height.
    const FontMetrics& m = font.metrics(style.bold);
    line.ascent = m.ascent * size;
    line.descent = m.descent * size;
    line.height = m.lineHeight() * size;
    blockHeight += line.height;
    layout.size.x = std::max(layout.size.x, line.width);
  }
  layout.size.y = blockHeight;
  layout.lines = static_cast<int>(lines.size());

  const float bottom = rect.position.y, top = rect.position.y + rect.size.y;
  // The top edge of the first line. For a rectangle from 0 to 100 and a block of 40, the middle
  // case gives 70, so the block spans 70 down to 30.
  float lineTop = style.vAlign == VAlign::Top      ? top
                  : style.vAlign == VAlign::Bottom ? bottom + blockHeight
                                                   : (top + bottom + blockHeight) * 0.5f;
  for (const Line& line : lines) {
    const float baseline = lineTop - line.ascent;
    const float left = rect.position.x, right = rect.position.x + rect.size.x;
    float pen = style.hAlign == HAlign::Left    ? left
                : style.hAlign == HAlign::Right ? right - line.width
                                                : (left + right - line.width) * 0.5f;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (item.kind == Item::Kind::Sprite) {
        const float edge = item.size * kSpriteScale;
        const glm::vec2 min{pen + item.size * kSpriteGap * 0.5f, baseline - item.size * kSpriteDrop};
        layout.quads.push_back({min, min + glm::vec2(edge), item.region.uvMin, item.region.uvMax, item.colour, true, false});
      } else if (item.kind == Item::Kind::Glyph && item.glyph.size.x > 0.0f) {
        // Glyph offsets and sizes are in units of the font size, hence the scaling; the offset
        // leads from the pen to the quad's lower corner.
        const glm::vec2 min = glm::vec2(pen, baseline) + item.glyph.offset * item.size;
        layout.quads.push_back(
            {min, min + item.glyph.size * item.size, item.glyph.uvMin, item.glyph.uvMax, item.colour, false, item.styleColour});
      }
      // Spaces and glyphs without a picture draw nothing but still move the pen.
      pen += item.advance;
    }
    lineTop -= line.height;
  }
  return layout;
}
}  // namespace

}  // namespace engine

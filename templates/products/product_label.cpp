/*
 * Paints a label as masks on the CPU: channel 0 holds the band, 1 the stripes and 2 the text,
 * while 3 is full everywhere. The band and stripes go in first, row by row; then each line of text
 * is sized, laid out and rasterised from the font's distance field. Image rows count down from the
 * top but layout runs up from the bottom, so paintGlyphs flips y.
 */
#include "templates/products/product_label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/text_layout.h"

using engine::FontAtlas;
using engine::Image;
using engine::ScreenRect;
using engine::TextLayout;
using engine::TextQuad;
using engine::TextStyle;

namespace {

constexpr float kBandTop = 0.16f, kBandBottom = 0.84f;  // of the height, rows top first
// Also a share of the height, taken from inside the band at both edges, which leaves 0.84 - 0.16 -
// 0.12 = 0.56 of the height for text.
constexpr float kStripe = 0.06f;

// Pixel centres sit at halves, hence the 0.5 taken off: u = 0.5 across 4 pixels gives x = 1.5, an
// even mix of pixels 1 and 2. Clamping repeats the edge pixels where a neighbour falls outside.
float bilinear(const Image& image, glm::vec2 uv) {
  const float x = uv.x * static_cast<float>(image.width) - 0.5f, y = uv.y * static_cast<float>(image.height) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  const auto sample = [&](int sx, int sy) {
    return static_cast<float>(image.at(std::clamp(sx, 0, image.width - 1), std::clamp(sy, 0, image.height - 1))) / 255.0f;
  };
  return glm::mix(glm::mix(sample(x0, y0), sample(x0 + 1, y0), fx), glm::mix(sample(x0, y0 + 1), sample(x0 + 1, y0 + 1), fx), fy);
}

// Draws glyph quads from the distance-field atlas into one channel, rows top first.
void paintGlyphs(Image& target, int channel, const TextLayout& layout, const FontAtlas& font) {
  const Image& atlas = font.image();
  for (const TextQuad& quad : layout.quads) {
    const glm::vec2 extent = quad.max - quad.min;
    // A quad without area would divide by zero below.
    if (extent.x <= 0.0f || extent.y <= 0.0f) continue;
    const glm::vec2 uvSpan = quad.uvBottomRight - quad.uvTopLeft;
    // Distance-field units per target pixel decide how soft the edge is.
    const float softness = 0.5f * uvSpan.x * static_cast<float>(atlas.width) / extent.x * font.fieldPerAtlasPixel();
    const int x0 = std::max(0, static_cast<int>(std::floor(quad.min.x)));
    const int x1 = std::min(target.width, static_cast<int>(std::ceil(quad.max.x)));
    // The quad's top edge becomes its first row: in a target 100 high, y from 20 to 30 covers rows
    // 70 to 79.
    const int yTop = std::max(0, static_cast<int>(std::floor(static_cast<float>(target.height) - quad.max.y)));
    const int yBottom = std::min(target.height, static_cast<int>(std::ceil(static_cast<float>(target.height) - quad.min.y)));
    for (int y = yTop; y < yBottom; ++y) {
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(target.height - y) - 0.5f};
        const glm::vec2 t{(p.x - quad.min.x) / extent.x, (quad.max.y - p.y) / extent.y};
        // Rounding outwards takes in pixels whose centres miss the quad; sampling for them would
        // read the atlas beyond this glyph.
        if (t.x < 0.0f || t.x > 1.0f || t.y < 0.0f || t.y > 1.0f) continue;
        const float d = bilinear(atlas, quad.uvTopLeft + t * uvSpan);
        const float coverage = glm::smoothstep(0.5f - softness, 0.5f + softness, d);
        std::uint8_t& out = target.at(x, y, channel);
        // Keeping the larger value stops a quad's empty margin from erasing a neighbouring glyph
        // it overlaps.
        out = std::max(out, static_cast<std::uint8_t>(std::lround(coverage * 255.0f)));
      }
    }
  }
}

}  // namespace

Image paintProductLabel(std::string_view text, const FontAtlas& font) {
  Image label(engine::kLabelWidth, engine::kLabelHeight, 4);
  const float h = static_cast<float>(label.height);
  for (int y = 0; y < label.height; ++y) {
    const float v = (static_cast<float>(y) + 0.5f) / h;
    const bool band = v >= kBandTop && v <= kBandBottom;
    const bool stripe = band && (v < kBandTop + kStripe || v > kBandBottom - kStripe);
    for (int x = 0; x < label.width; ++x) {
      label.at(x, y, 0) = band ? 255 : 0;
      label.at(x, y, 1) = stripe ? 255 : 0;
      label.at(x, y, 3) = 255;
    }
  }
  if (text.empty() || label.empty()) return label;

  // The first line (the brand) as large as fits the band's width, capped by its height; a second
  // line (what it is) smaller under it.
  const std::size_t split = text.find('\n');
  const std::string_view first = text.substr(0, split);
  // Without the check, npos + 1 would wrap to 0 and print the whole text again as the second line.
  const std::string_view second = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
  const float bandHeight = (kBandBottom - kBandTop - 2.0f * kStripe) * h;
  const float width = static_cast<float>(label.width);
  TextStyle style;
  style.bold = true;
  style.wrap = false;
  // Measures the line at size 1 and scales up, which works because wrapping is off. With a width
  // of 256 and a unit width of 4 the size is 0.86 * 256 / 4, about 55, unless `tallest` is less.
  // It leaves style.fontSize at 1, so the result must be assigned before the real layout.
  const auto fitted = [&](std::string_view line, float tallest) {
    style.fontSize = 1.0f;
    const ScreenRect probe{{0.0f, 0.0f}, {1e6f, 1e6f}};
    const float unitWidth = std::max(engine::layoutText(line, probe, style, font, nullptr).size.x, 1e-3f);
    return std::min(tallest, 0.86f * width / unitWidth);
  };
  const float bandBottom = (1.0f - kBandBottom + kStripe) * h;  // layout's y runs up from the bottom
  // A text that ends in its only line break comes here too.
  if (second.empty()) {
    style.fontSize = fitted(first, bandHeight * 0.62f);
    paintGlyphs(label, 2, engine::layoutText(first, {{0.0f, bandBottom}, {width, bandHeight}}, style, font, nullptr), font);
    return label;
  }
  // At h = 100 the text area runs from 22 to 78 and the first line gets the top 34.7 of its 56,
  // starting at about 43.3.
  const float upper = bandHeight * 0.62f;  // the brand's share of the band, from its top
  style.fontSize = fitted(first, upper * 0.78f);
  paintGlyphs(label, 2, engine::layoutText(first, {{0.0f, bandBottom + bandHeight - upper}, {width, upper}}, style, font, nullptr), font);
  style.fontSize = fitted(second, (bandHeight - upper) * 0.8f);
  paintGlyphs(label, 2, engine::layoutText(second, {{0.0f, bandBottom}, {width, bandHeight - upper}}, style, font, nullptr), font);
  return label;
}

#pragma once
// The picture printed around a product: masks, not colours, so one picture serves every colourway.
// Red: the label band; green: accent stripes; blue: the product's name. The shader mixes in the
// product's colour, the label colour and a readable ink.
#include <string_view>

#include "engine/render/font_atlas.h"
#include "engine/render/image.h"

namespace engine {

inline constexpr int kLabelWidth = 256;
inline constexpr int kLabelHeight = 128;

Image paintProductLabel(std::string_view text, const FontAtlas& font, int width = kLabelWidth, int height = kLabelHeight);

}  // namespace engine

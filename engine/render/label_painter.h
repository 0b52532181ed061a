#pragma once
// The picture printed on a labelled surface (SurfaceTexture::Label), painted once for each
// distinct text. It holds masks, not colours, so one picture serves every colourway: red marks
// the label band, green its accents, blue the text; the renderer mixes in the surface's colour,
// the label colour and an ink that reads on it. What a label looks like is the game's to say:
// it hands its painter to the renderer. Without one, labelled surfaces show their plain colour.
#include <functional>
#include <string_view>

#include "engine/render/font_atlas.h"
#include "engine/render/image.h"

namespace engine {

// The size of every label picture, in pixels, RGBA.
inline constexpr int kLabelWidth = 256;
inline constexpr int kLabelHeight = 128;

// A kLabelWidth × kLabelHeight RGBA picture for `text` (empty: a label without text).
using LabelPainter = std::function<Image(std::string_view text, const FontAtlas& font)>;

}  // namespace engine

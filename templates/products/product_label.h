#pragma once
// The picture printed around a product: the label band across its middle, an accent stripe
// along each edge of the band, and the product's name as large as fits the band, in bold. Masks,
// not colours (label_painter.h), so one picture serves every colourway. A text of two lines (the
// brand, then what it is) prints the first large and the second smaller under it. The game hands
// this painter to the renderer.
#include <string_view>

#include "engine/render/font_atlas.h"
#include "engine/render/image.h"
#include "engine/render/label_painter.h"

// A kLabelWidth × kLabelHeight picture; an empty text gives the band and stripes alone.
engine::Image paintProductLabel(std::string_view text, const engine::FontAtlas& font);

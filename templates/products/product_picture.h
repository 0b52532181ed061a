#pragma once
// A product's picture: its model (product_model.h) drawn on the CPU into a small square with a
// transparent background, seen from the front a little from above and from the side, lit like
// the store. Screens show it by sprite name wherever they show a product (the order board, the
// pick tray): an image whose sprite is productPictureSprite(id) shows the picture of product id
// once the renderer has been handed productPicturePainter.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "data/catalogue.h"
#include "engine/render/font_atlas.h"
#include "engine/render/image.h"
#include "engine/render/picture_painter.h"
#include "templates/products/product_looks.h"

// The sprite name of product `itemID`'s picture.
std::string productPictureSprite(std::int32_t itemID);

// A size × size RGBA picture (straight alpha) of the product.
engine::Image paintProductPicture(const ProductMesh& look, int size, const engine::FontAtlas& font);

// Paints the pictures of the catalogue's products by sprite name; any other name gives an empty picture.
engine::PicturePainter productPicturePainter(Catalogue catalogue);

// The same for the catalogue in the game's content folder (found as the game finds it), read
// when the first picture is asked for.
engine::PicturePainter productPicturePainter(const std::optional<std::filesystem::path>& contentDir);

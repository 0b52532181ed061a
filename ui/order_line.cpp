#include "ui/order_line.h"

#include <string>

#include "engine/render/canvas.h"
#include "engine/scene_object.h"
#include "templates/products/product_picture.h"

namespace {
const engine::Colour kUnknown = engine::rgb(0xB8C2D1);
}  // namespace

void OrderLine::Show(const ProductTag* product, int32_t itemID) {
  // A known product shows its picture on the white sheet; one the board lacks, a plain swatch.
  if (swatch) {
    swatch->sprite = product ? productPictureSprite(itemID) : std::string();
    swatch->colour = product ? engine::Colour(1.f) : kUnknown;
  }
  if (band) band->object().setActive(!product);
  if (name) name->text = product ? product->name : "Product " + std::to_string(itemID);
}

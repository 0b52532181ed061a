/*
 * Fills one order line from a product tag, skipping widgets that are not set. With no tag, item 7
 * reads "Product 7" on grey.
 */
#include "ui/order_line.h"

#include <string>

#include "engine/render/canvas.h"

namespace {
const engine::Colour kUnknown = engine::rgb(0xB8C2D1);
}  // namespace

void OrderLine::Show(const ProductTag* product, int32_t itemID) {
  if (swatch) swatch->colour = product ? product->body : kUnknown;
  if (band) band->colour = product ? product->label : kUnknown;
  if (name) name->text = product ? product->name : "Product " + std::to_string(itemID);
}

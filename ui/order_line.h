#pragma once
// How a line of an order card shows its product: a swatch in the product's colours (its body
// with its label band across) and its name. The products' looks come with the board's template,
// taken from the catalogue.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "engine/ui/visual.h"

struct ProductTag {
  int32_t itemID = 0;
  std::string name;
  engine::Colour body{1.f};
  engine::Colour label{1.f};
};

class OrderLine final : public engine::Cloneable<OrderLine> {
 public:
  engine::Ref<engine::ui::Image> swatch;  // the product's body colour
  engine::Ref<engine::ui::Image> band;    // its label colour, across the swatch
  engine::Ref<engine::ui::Text> name;

  // A product the board does not know shows its id on a plain swatch.
  void Show(const ProductTag* product, int32_t itemID);

  void visitRefs(engine::RefVisitor& visit) override {
    visit(swatch);
    visit(band);
    visit(name);
  }
};

#pragma once
// What the gameplay screen shows beyond its controller's own steps, kept in step with the
// order in play: each slot's product (slot i shows line i: the product's picture and its name,
// from the catalogue) and the Done button, offered only
// while arranging. Done stays out of the picking: pressed there it would start arranging with
// the camera still on the shelves. While arranging it packs a box that cannot take every
// product; the box filling up brings Pack by itself.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/visual.h"
#include "ui/product_captions.h"
#include "ui/ui_gameplay.h"

class GameplayDressing final : public engine::Cloneable<GameplayDressing> {
 public:
  engine::Ref<UIGameplay> screen;
  std::vector<engine::Ref<engine::ui::Image>> swatches;  // per slot: the product's picture
  std::vector<engine::Ref<engine::ui::Text>> names;      // per slot

  // Shows the current order's products on the slots.
  void Refresh();

  // As the screen comes up, and each frame it shows.
  void onActivate() override { onFrame(); }
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:

  // The order last shown: day, order of the day and its number of lines.
  struct Shown {
    int32_t level = -1, order = -1;
    size_t lines = 0;
    bool operator==(const Shown&) const = default;
  };
  static Shown InPlay();

  ProductCaptions captions_;
  Shown shown_;
};

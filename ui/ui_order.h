#pragma once
// The order board: a card per order of the day listing its products and counts, the current
// order's card in view, the current order's products spawned on the shelves. Next starts the
// order: the products spawned again, "level_start" sent, play marked as running, the camera on
// the first line's shelf view, and a fade into the gameplay screen.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "ui/order_line.h"

class UIOrder final : public engine::Cloneable<UIOrder> {
 public:
  // Cards' anchored x, in the units of the rail that holds them.
  static constexpr float kInView = 0.f;
  static constexpr float kOutOfView = 700.f;

  // One card's lines: line i's count ("x2") and the object that shows the line (it may carry an
  // OrderLine for the product's look).
  struct OrderDetail {
    std::vector<engine::Ref<engine::ui::Text>> require;
    std::vector<engine::Ref<engine::SceneObject>> order;
  };

  std::vector<engine::Ref<engine::ui::Rect>> orderContainer;  // one card per order of a day, four
  std::vector<OrderDetail> orderDetails;                       // per card, in the same order
  engine::Ref<engine::ui::Button> next;
  std::vector<ProductTag> products;  // the looks the lines show, by product id

  void EnableUI();
  void Next();

  // The look of product `itemID`, or nullptr.
  const ProductTag* Product(int32_t itemID) const;

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  void FillCard(size_t card, int order);

  int page = 0;
  int maxPage = 0;  // present orders of the day
};

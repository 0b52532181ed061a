#pragma once
// Keeps the products the spawn points show centred as a row: an order of two lines shows its
// two products in the middle, not at one end of the five places. The spawn points stand in a row
// under this object; it slides along the row so that the middle of the shown ones sits where the
// middle of all of them stands.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "gameplay/spawn_item.h"

class RowCentring final : public engine::Cloneable<RowCentring> {
 public:
  std::vector<engine::Ref<SpawnItem>> points;  // in their order along the row
  engine::Vec3 home{0.f};                     // this object's local position with all five shown

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(points); }
};

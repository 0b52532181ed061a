#pragma once
// Dressing that only the camera before it can see (a shelf's stock cartons and talker, its poster
// and light): shown only while some of it lies inside the main camera's view, so that the store
// looks stocked wherever the camera looks without paying for every shelf along the aisle.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class DistantDetail final : public engine::Cloneable<DistantDetail> {
 public:
  engine::Ref<engine::SceneObject> detail;  // the group shown and hidden
  // The corners of a box holding all of the detail: world axes, from this object's position.
  engine::Vec3 boundsMin{-1.f}, boundsMax{1.f};

  // Whether some of the box from `low` to `high` (world, axis-aligned) lies inside the view of
  // `viewProjection`: false only when all its corners lie outside one side of the view.
  static bool InView(const engine::Mat4& viewProjection, engine::Vec3 low, engine::Vec3 high);

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;
};

#pragma once
// Dressing that only the camera before it can see (a shelf's stock cartons and talker, its poster
// and light): shown only while the main camera stands in front of it, in the aisle, with it
// inside the camera's width, so that the store looks stocked wherever the camera looks without
// paying for every shelf along the aisle.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class DistantDetail final : public engine::Cloneable<DistantDetail> {
 public:
  engine::Ref<engine::SceneObject> detail;  // the group shown and hidden
  float halfWidth = 1.f;                    // metres along x either side of this object

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;
};

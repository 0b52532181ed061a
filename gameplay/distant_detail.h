#pragma once
// Dressing too far from the camera to be made out (a shelf's stock cartons and talker, its
// poster and light): shown only while the main camera stands before it in the aisle, within
// `reach` metres of it along the aisle, so that the store looks stocked where the camera is
// without paying for every shelf.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"

class DistantDetail final : public engine::Cloneable<DistantDetail> {
 public:
  engine::Ref<engine::SceneObject> detail;  // the group shown and hidden
  float reach = 1.5f;                       // metres along x: the shelf before the camera

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;
};

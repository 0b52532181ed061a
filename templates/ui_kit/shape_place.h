#pragma once
// A box that stands in one place on portrait phones and in another on screens wider than the
// design (tablets), where the 3D view frames the store differently: picks the place by the width
// of its canvas each frame, moving the box only when the shape changes.
#include "engine/component.h"
#include "engine/math.h"

namespace kit {

class ShapePlace final : public engine::Cloneable<ShapePlace> {
 public:
  engine::Vec2 portrait{0.f};  // anchored positions
  engine::Vec2 wide{0.f};

  void onFrame() override;
};

}  // namespace kit

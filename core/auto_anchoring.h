#pragma once
// Turns a rectangle placed by pixel offsets inside its parent into one placed by anchors
// alone, so that it keeps its proportional place when the parent is resized.
#include "engine/ui/rect.h"

class AutoAnchoring {
 public:
  // `r` keeps its place and size; afterwards its insets are zero and its origin centred.
  // A rectangle without a parent rectangle of some width and height is left as it is.
  static void Anchoring(engine::ui::Rect& r);
};

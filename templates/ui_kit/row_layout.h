#pragma once
// Lays the shown children of a row side by side across the row's width, in sibling order: n
// shown children share the width in n equal cells, each child centred in its cell and on the
// row's middle line. It follows the row each frame, so whatever sizes the row (or shows and
// hides its children) decides the spacing. Children are placed by their anchored position:
// give them centred anchors. A child stretched over the row (its background) is left alone.
#include "engine/component.h"

namespace kit {

class RowLayout final : public engine::Cloneable<RowLayout> {
 public:
  void apply();
  // Also as it comes up: the frame that shows it is then laid out already.
  void onActivate() override { apply(); }
  void onFrame() override { apply(); }
};

}  // namespace kit

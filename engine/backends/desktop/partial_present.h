#pragma once
// What the window system offers for showing a frame that changed only in parts, found for the
// current GL context: how many swaps ago the back buffer last held a presented picture (its
// buffer-age query: 1, the last frame's; 2, the one before; 0, nothing known, so all of it must
// be drawn again), and showing parts of the back buffer in the window without a swap, which
// leaves the back buffer as it is. Either lets a frame that changed little cost as much as its
// parts; without both, every frame is copied into the window whole.
#include <functional>
#include <vector>

#include "engine/render/changed_area.h"

namespace engine {

class PartialPresent {
 public:
  // Looks for both in the current context's window system; what is not there stays empty.
  static PartialPresent ofCurrentContext();

  int backBufferAge() const { return age_ ? age_() : 0; }
  bool canShowParts() const { return static_cast<bool>(showPart_); }
  // Copies these parts of the back buffer (window pixels, origin at the bottom-left) into the window.
  void showParts(const std::vector<PixelBox>& parts) const;

 private:
  std::function<int()> age_;
  std::function<void(const PixelBox&)> showPart_;
};

}  // namespace engine

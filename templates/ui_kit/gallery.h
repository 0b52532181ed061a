#pragma once
// Sample screens made of every kit piece, for looking at the kit side by side at several
// screen sizes (tools/desktop/ui_gallery) and for the kit's tests.
#include <span>
#include <string_view>

#include "engine/engine.h"

namespace kit {

struct GallerySample {
  std::string_view name;
  void (*build)(engine::Engine& engine);
  // An object held down by the pointer when the picture is taken (shows the pressed look);
  // empty: none.
  std::string_view pressed;
};

std::span<const GallerySample> gallerySamples();

// Presses the pointer down on the middle of the object at `path` and lets the press settle
// for a few frames; false when there is no such object on screen.
bool holdDown(engine::Engine& engine, std::string_view path);

}  // namespace kit

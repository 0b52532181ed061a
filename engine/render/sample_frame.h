#pragma once
// A representative frame: a supermarket aisle stocked with products, the packing box, a few
// sparkles and a full gameplay-like UI screen. The render demo shows it, the benchmark times it
// and the tests check what it draws.
#include "engine/render/draw_list.h"

namespace engine {

struct SampleFrameOptions {
  int width = 540;  // target pixels; the UI is laid out for this size
  int height = 960;
  int products = 200;
  bool ui = true;
};

DrawList sampleFrame(const SampleFrameOptions& options);

}  // namespace engine

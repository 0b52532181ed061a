#pragma once
// A representative frame: a supermarket aisle stocked with products of the catalogue, the
// packing box, a few sparkles and a full gameplay-like UI screen. The render demo shows it, the
// benchmarks time it and the tests check what it draws.
#include "engine/render/draw_list.h"

struct SampleFrameOptions {
  int width = 540;  // target pixels; the UI is laid out for this size
  int height = 960;
  int products = 200;
  bool ui = true;
};

// Reads the catalogue from the content folder; without it the shelves stand empty (and the log
// says why).
engine::DrawList sampleFrame(const SampleFrameOptions& options);

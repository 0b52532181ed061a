#pragma once
// A picture's smaller levels, made on the CPU: a software GL makes them by drawing, and the
// first time it does so it compiles a program for each format, which costs a start far more
// than the few milliseconds this takes.
#include <vector>

#include "engine/render/image.h"

namespace engine {

// Half the size on each side (at least 1 pixel): each pixel the mean of the 2×2 it covers; on
// an odd side the last row or column is folded into its neighbour's mean.
Image halved(const Image& image);

// The levels below `image`, from half its size down to 1×1; none for an empty or 1×1 picture.
std::vector<Image> smallerLevels(const Image& image);

}  // namespace engine

#pragma once
// Writing pictures to PNG files (screenshots, sprite previews).
#include <string>

#include "engine/render/image.h"

namespace engine {

// Writes a 1- or 4-channel image, rows top first. False (and a log line) when it cannot.
bool writePng(const std::string& path, const Image& image);

}  // namespace engine

#pragma once
// A frame to a PNG file: what --screenshot and automation use.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

// Writes the renderer's last frame; false (and a log line) when there is none or the file fails.
bool saveScreenshot(const Renderer& renderer, const std::string& path);

}  // namespace engine

/*
 * Reads back the last frame and writes it as a PNG; an empty frame is reported here, a failed
 * write by writePng.
 */
#include "engine/render/screenshot.h"

#include "engine/log.h"
#include "engine/render/png.h"

namespace engine {

bool saveScreenshot(const Renderer& renderer, const std::string& path) {
  const Image frame = renderer.readBack();
  if (frame.empty()) {
    Log::error("screenshot: no frame has been drawn yet");
    return false;
  }
  if (!writePng(path, frame)) return false;
  Log::info("screenshot: wrote " + path);
  return true;
}

}  // namespace engine

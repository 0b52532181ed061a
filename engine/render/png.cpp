/*
 * Checks that the pixel buffer matches the stated dimensions, then lets stb_image_write encode it
 * and turns its zero-on-failure result into a bool.
 */
#include "engine/render/png.h"

#include "engine/log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool writePng(const std::string& path, const Image& image) {
  const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                               static_cast<std::size_t>(image.channels);
  if (image.empty() || image.pixels.size() != expected) {
    Log::error("writePng: empty or inconsistent image for " + path);
    return false;
  }
  // The last argument is the row stride in bytes: 540 pixels of 4 channels make 2160.
  const int ok = stbi_write_png(path.c_str(), image.width, image.height, image.channels, image.pixels.data(),
                                image.width * image.channels);
  if (ok == 0) Log::error("writePng: cannot write " + path);
  return ok != 0;
}

}  // namespace engine

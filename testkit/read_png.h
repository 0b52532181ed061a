#pragma once
// Reads a PNG back as 4-channel pixels, rows top first, for tests that check pictures the game
// wrote. The decoder is compiled static here, so every test file may include this header.
#include <algorithm>
#include <filesystem>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "engine/render/image.h"

namespace engine::test {

// An empty image when the file cannot be read as a PNG.
inline Image readPng(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  if (!data) return {};
  Image image(w, h, 4);
  std::copy(data, data + std::size_t(w) * std::size_t(h) * 4, image.pixels.begin());
  stbi_image_free(data);
  return image;
}

}  // namespace engine::test

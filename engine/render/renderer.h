#pragma once
// The seam between a frame's draw list and pixels. The desktop backend draws with OpenGL;
// headless runs use NullRenderer, which draws nothing but answers the same questions.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace engine {

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;  // 3D meshes' (after the choice of detail), not shadows', particles' or UI's
  int meshInstances = 0;
  int particles = 0;
  int uiQuads = 0;
  int pixelsRedrawn = 0;  // of the target: all, or only the part that changed since the last frame
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame into a target of width × height pixels.
  virtual void render(const DrawList& list, int width, int height) = 0;
  // The last frame as RGBA, rows top first (ready for a PNG); empty before the first frame.
  virtual Image readBack() const = 0;
  virtual RenderStats lastStats() const = 0;
};

class NullRenderer final : public Renderer {
 public:
  void render(const DrawList& list, int width, int height) override {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    clear_ = list.camera.clearColour;
    ++frames_;
  }

  // A frame of the clear colour, so screenshot code paths work headless too.
  Image readBack() const override {
    if (frames_ == 0) return {};
    Image image(width_, height_, 4);
    const std::uint8_t rgba[4] = {toByte(clear_.x), toByte(clear_.y), toByte(clear_.z), toByte(clear_.w)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = rgba[i % 4];
    return image;
  }

  RenderStats lastStats() const override { return {}; }
  long frames() const { return frames_; }

 private:
  static std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

  int width_ = 0;
  int height_ = 0;
  Colour clear_{0.0f};
  long frames_ = 0;
};

}  // namespace engine

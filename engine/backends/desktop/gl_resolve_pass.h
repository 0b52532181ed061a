#pragma once
// Averages the samples of a multisampled scene into the framebuffer bound, within the scissor,
// as a draw: a software rasteriser takes it in with the draws around it, where a blit into
// another framebuffer makes it hand its work to every thread once more. Desktop GL only: the
// browser's GL cannot read a multisampled picture in a shader.
#include <optional>

#include "engine/backends/desktop/gl_program.h"

namespace engine::gl {

class ResolvePass {
 public:
  static constexpr bool kAvailable = !kEmbedded;

  // nullopt where the shader does not build (the log says why) or the GL cannot.
  static std::optional<ResolvePass> create();

  // `scene`: a multisampled texture of `samples` samples, read pixel for pixel.
  void draw(GLuint scene, int samples) const;

 private:
  ResolvePass() = default;

  std::optional<Program> program_;
  Object vertexArray_;
};

}  // namespace engine::gl

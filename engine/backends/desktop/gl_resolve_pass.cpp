/*
 * One triangle covers the viewport, and its fragment shader adds up the samples of the scene texel
 * under each pixel and divides by their number; create fixes the sampler's unit once, draw gives
 * the texture and the count.
 */
#include "engine/backends/desktop/gl_resolve_pass.h"

namespace engine::gl {
namespace {

// One triangle over the whole viewport.
constexpr const char* kVertex = R"(
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel (x, y) of the framebuffer reads texel (x, y) of the scene, with no scaling or offset.
constexpr const char* kFragment = R"(
uniform sampler2DMS u_scene;
uniform int u_samples;
layout(location = 0) out vec4 o_colour;
void main() {
  ivec2 at = ivec2(gl_FragCoord.xy);
  vec4 sum = vec4(0.0);
  for (int i = 0; i < u_samples; ++i) sum += texelFetch(u_scene, at, i);
  o_colour = sum / float(u_samples);
}
)";

constexpr GLint kSceneUnit = 4;  // past the renderer's and the scene pass's own units

}  // namespace

std::optional<ResolvePass> ResolvePass::create() {
  if constexpr (!kAvailable) {
    return std::nullopt;
  } else {
    ResolvePass pass;
    pass.program_ = Program::build("resolve", kVertex, kFragment);
    if (!pass.program_) return std::nullopt;
    pass.vertexArray_ = Object(ObjectKind::VertexArray);  // core GL draws nothing without one
    pass.program_->use();
    glUniform1i(pass.program_->uniform("u_scene"), kSceneUnit);
    return pass;
  }
}

void ResolvePass::draw(GLuint scene, int samples) const {
#if !defined(__EMSCRIPTEN__)
  program_->use();
  glUniform1i(program_->uniform("u_samples"), samples);
  glActiveTexture(GL_TEXTURE0 + kSceneUnit);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, scene);
  glActiveTexture(GL_TEXTURE0);
  // These stay off on return; ScenePass::draw turns on again what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vertexArray_.id());
  // Vertex ids 0, 1 and 2 give the clip corners (-1, -1), (3, -1) and (-1, 3).
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
#else
  (void)scene;
  (void)samples;
#endif
}

}  // namespace engine::gl

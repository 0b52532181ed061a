/*
 * Turns a frame's UI images and texts into textured or plain quads and draws them blended, in the
 * list's order. prepare() has to run first: it fills a vertex list, four vertices a quad, and a
 * list of runs, each a stretch of neighbouring quads of the same mode. draw() sends those vertices
 * to the GPU once and then issues a draw call per run with that mode's program. It leaves both
 * lists as they are, so it can be called again for further parts of the same frame.
 */
#include "engine/backends/desktop/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <variant>

#include "engine/log.h"

namespace engine::gl {
namespace {

// Positions are in pixels from the bottom-left corner of the target: x = 480 on a target 1920 wide
// becomes 480 / 1920 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_halfSize;
layout(location = 4) in vec3 a_shape;
layout(location = 5) in vec4 a_colour;
uniform vec2 u_target;
out vec2 v_uv;
out vec2 v_local;
flat out vec2 v_halfSize;
flat out vec3 v_shape;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_local = a_local;
  v_halfSize = a_halfSize;
  v_shape = a_shape;
  v_colour = a_colour;
  gl_Position = vec4(a_position / u_target * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Built once per quad mode (MODE is defined in front): a software rasteriser runs every branch
// of a shader, so each quad pays only for its own.
constexpr const char* kUiFragment = R"(
in vec2 v_uv;
in vec2 v_local;
flat in vec2 v_halfSize;
flat in vec3 v_shape;
in vec4 v_colour;
uniform sampler2D u_sprites;
uniform sampler2D u_font;
layout(location = 0) out vec4 o_colour;
void main() {
  vec4 tint = vec4(v_colour.rgb * v_colour.a, v_colour.a);
#if MODE == 2
  float field = texture(u_font, v_uv).r;
  float soft = max(fwidth(field) * 0.7, 1e-4);
  o_colour = tint * smoothstep(0.5 - soft, 0.5 + soft, field);
#else
  // Rounded corners: distance to a rounded rectangle; the edge fades over `softness` pixels
  // (at least one, which is plain anti-aliasing).
  float r = v_shape.x;
  vec2 q = abs(v_local) - v_halfSize + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float soft = max(v_shape.z, 1.0);
  float coverage = 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, d);
#if MODE == 1
  o_colour = texture(u_sprites, v_uv) * tint * coverage;
#else
  o_colour = tint * coverage;
#endif
#endif
}
)";

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<UiPass> UiPass::create(bool programsLater) {
  UiPass pass;
  // The loop's number becomes MODE, so programs_ is in mode order and draw() can index it with a
  // run's mode. Mode's values have to agree with the numbers the shader tests.
  for (int mode = 0; mode < kModeCount; ++mode)
    pass.programs_.emplace_back("ui", kUiVertex, "#define MODE " + std::to_string(mode) + "\n" + kUiFragment,
                                [](const Program& program) {
                                  // Sprites are read from texture unit 0 and the font from unit 1.
                                  // draw() binds neither, so both must be bound before it.
                                  glUniform1i(program.uniform("u_sprites"), 0);
                                  glUniform1i(program.uniform("u_font"), 1);
                                });
  if (!programsLater)
    for (LazyProgram& program : pass.programs_)
      if (!program.build()) return std::nullopt;

  glBindVertexArray(pass.vertexArray_.id());
  // Each attribute pointer remembers the buffer bound at the time of the call, so this comes
  // before them.
  glBindBuffer(GL_ARRAY_BUFFER, pass.vertices_.id());
  const auto attribute = [](GLuint location, int components, GLenum type, bool normalised, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalised ? GL_TRUE : GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
  attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, uv));
  attribute(2, 2, GL_FLOAT, false, offsetof(Vertex, local));
  attribute(3, 2, GL_FLOAT, false, offsetof(Vertex, halfSize));
  // Reads radius, mode and softness as one vec3, so these three floats must stay adjacent and in
  // this order in Vertex.
  attribute(4, 3, GL_FLOAT, false, offsetof(Vertex, radius));
  attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour));
  // The vertex array keeps this binding, so it is made while the array is bound and must not be
  // undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass.indices_.id());
  glBindVertexArray(0);
  return pass;
}

void UiPass::addQuad(const Quad& quad, Mode mode, const PartFilter* within) {
  // A soft edge reaches half its width beyond the outline; the quad grows to hold it.
  const glm::vec2 reach{mode == Mode::Solid ? std::max(quad.softness, 0.0f) * 0.5f : 0.0f};
  if (within && !within->reaches(quad.min - reach, quad.max + reach)) return;
  const glm::vec2 half = (quad.max - quad.min) * 0.5f;
  const glm::vec2 centre = quad.min + half;
  // A corner cannot be rounder than half the shorter side: a 100 by 20 quad asking for 50 gets 10.
  const float r = std::clamp(quad.radius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // bottom-left, counter-clockwise
  for (const glm::vec2& t : corners) {
    const Colour& colour = t.y > 0.0f ? quad.top : quad.bottom;
    Vertex v{};
    v.position = glm::mix(quad.min - reach, quad.max + reach, t);
    v.uv = {glm::mix(quad.uvTopLeft.x, quad.uvBottomRight.x, t.x), glm::mix(quad.uvBottomRight.y, quad.uvTopLeft.y, t.y)};
    // Measured from the centre of the grown quad while halfSize keeps the true outline. With a
    // width of 100 and a softness of 8, local x runs from -54 to 54, and the fade ends exactly at
    // the quad's edge.
    v.local = v.position - centre;
    v.halfSize = half;
    v.radius = r;
    v.mode = static_cast<float>(mode);
    v.softness = quad.softness;
    v.colour[0] = toByte(colour.x);
    v.colour[1] = toByte(colour.y);
    v.colour[2] = toByte(colour.z);
    v.colour[3] = toByte(colour.w);
    data_.push_back(v);
  }
  // Only neighbours are joined, since blending depends on order: solid, solid, glyph, solid makes
  // runs of 2, 1 and 1.
  if (runs_.empty() || runs_.back().mode != mode) runs_.push_back({mode, 0});
  ++runs_.back().quads;
}

void UiPass::addImage(const UiImage& image, const SpriteAtlas& sprites, const PartFilter* within) {
  const Colour top = image.topColour.value_or(image.colour);
  // With a gradient, one visible end is enough to keep the image.
  if ((image.colour.w <= 0.0f && top.w <= 0.0f) || image.rect.size.x <= 0.0f || image.rect.size.y <= 0.0f) return;
  Quad quad{.min = image.rect.position,
            .max = image.rect.position + image.rect.size,
            .bottom = image.colour,
            .top = top,
            .radius = image.cornerRadius,
            .softness = image.softness};
  if (!image.sprite.empty()) {
    if (const auto region = sprites.find(image.sprite)) {
      quad.uvTopLeft = region->uvMin;
      quad.uvBottomRight = region->uvMax;
      addQuad(quad, Mode::Sprite, within);
      return;
    }
    // insert() succeeds only for a new name, so a missing sprite is not logged again every frame.
    // The image is then drawn as a plain quad in its colours.
    if (unknownSprites_.insert(image.sprite).second) Log::warning("UI image: no sprite named \"" + image.sprite + "\"");
  }
  addQuad(quad, Mode::Solid, within);
}

void UiPass::addText(const UiText& text, const FontAtlas& font, const SpriteAtlas& sprites, const PartFilter* within) {
  if (text.colour.w <= 0.0f || text.text.empty()) return;
  // A text can hold sprites among its glyphs, so a single text may be split into several runs.
  for (const TextQuad& q : texts_.layout(text, font, &sprites))
    addQuad({.min = q.min, .max = q.max, .uvTopLeft = q.uvTopLeft, .uvBottomRight = q.uvBottomRight, .bottom = q.colour, .top = q.colour},
            q.sprite ? Mode::Sprite : Mode::Glyph, within);
}

void UiPass::prepare(const DrawList& list, const FontAtlas& font, const SpriteAtlas& sprites, const PartFilter* within) {
  data_.clear();
  runs_.clear();
  uploaded_ = false;
  for (const UiItem& item : list.ui) {
    if (const auto* image = std::get_if<UiImage>(&item)) addImage(*image, sprites, within);
    if (const auto* text = std::get_if<UiText>(&item)) addText(*text, font, sprites, within);
  }
  texts_.endFrame();
}

void UiPass::draw(int width, int height, RenderStats& stats) {
  const std::size_t quads = data_.size() / 4;
  if (quads == 0) return;

  // Bound before the indices are filled, because the element buffer written below is the one this
  // vertex array holds.
  glBindVertexArray(vertexArray_.id());
  if (quads > indexCapacity_) {
    // The index pattern is the same for every frame, so it is rebuilt only to grow, at least
    // doubling: from 100, a need of 120 gives 200.
    indexCapacity_ = std::max(quads, indexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexCapacity_ * 6);
    for (std::uint32_t q = 0; q < indexCapacity_; ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  // Once a frame however many parts it is drawn in: a buffer the rasteriser has not finished
  // with is only written after waiting for it.
  if (!uploaded_) {
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(Vertex)), data_.data(), GL_STREAM_DRAW);
    uploaded_ = true;
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shaders output colour already multiplied by alpha, so the source is added unscaled.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (LazyProgram& lazy : programs_)
    if (const Program* program = lazy.get()) {
      program->use();
      // Uniforms belong to a program, so each one needs the size; at least 1 keeps the shader from
      // dividing by zero.
      glUniform2f(program->uniform("u_target"), static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    }
  // In the list's order, one draw per run of quads of the same mode.
  std::size_t first = 0;
  for (const Run& run : runs_) {
    if (const Program* program = programs_.at(static_cast<std::size_t>(run.mode)).get()) {
      program->use();
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
      ++stats.drawCalls;
    }
    // Advanced even when the program is missing, so later runs still start at their own indices.
    // After a run of 2 quads, the next starts at byte 2 * 6 * 4 = 48.
    first += run.quads;
  }
  glBindVertexArray(0);
  stats.uiQuads += static_cast<int>(quads);
}

}  // namespace engine::gl

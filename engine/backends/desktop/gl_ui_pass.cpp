#include "engine/backends/desktop/gl_ui_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <variant>

#include "engine/log.h"

namespace engine::gl {
namespace {

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec2 a_halfSize;
layout(location = 4) in vec2 a_radiusMode;
layout(location = 5) in vec4 a_colour;
uniform vec2 u_target;
out vec2 v_uv;
out vec2 v_local;
flat out vec2 v_halfSize;
flat out vec2 v_radiusMode;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_local = a_local;
  v_halfSize = a_halfSize;
  v_radiusMode = a_radiusMode;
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
flat in vec2 v_radiusMode;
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
  // Rounded corners: distance to a rounded rectangle, one pixel of soft edge.
  float r = v_radiusMode.x;
  vec2 q = abs(v_local) - v_halfSize + vec2(r);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
  float coverage = clamp(0.5 - d, 0.0, 1.0);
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

std::optional<UiPass> UiPass::create() {
  UiPass pass;
  for (int mode = 0; mode < kModeCount; ++mode) {
    auto& program = pass.programs_.at(static_cast<std::size_t>(mode));
    program = Program::build("ui", kUiVertex, "#define MODE " + std::to_string(mode) + "\n" + kUiFragment);
    if (!program) return std::nullopt;
    program->use();
    glUniform1i(program->uniform("u_sprites"), 0);
    glUniform1i(program->uniform("u_font"), 1);
  }

  glBindVertexArray(pass.vertexArray_.id());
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
  attribute(4, 2, GL_FLOAT, false, offsetof(Vertex, radius));
  attribute(5, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pass.indices_.id());
  glBindVertexArray(0);
  return pass;
}

void UiPass::addQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, Colour colour,
                     float radius, Mode mode) {
  const glm::vec2 half = (max - min) * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  const std::uint8_t c[4] = {toByte(colour.x), toByte(colour.y), toByte(colour.z), toByte(colour.w)};
  const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // bottom-left, counter-clockwise
  for (const glm::vec2& t : corners) {
    Vertex v{};
    v.position = glm::mix(min, max, t);
    v.uv = {glm::mix(uvTopLeft.x, uvBottomRight.x, t.x), glm::mix(uvBottomRight.y, uvTopLeft.y, t.y)};
    v.local = v.position - (min + half);
    v.halfSize = half;
    v.radius = r;
    v.mode = static_cast<float>(mode);
    std::copy(std::begin(c), std::end(c), std::begin(v.colour));
    data_.push_back(v);
  }
  if (runs_.empty() || runs_.back().mode != mode) runs_.push_back({mode, 0});
  ++runs_.back().quads;
}

void UiPass::addImage(const UiImage& image, const SpriteAtlas& sprites) {
  if (image.colour.w <= 0.0f || image.rect.size.x <= 0.0f || image.rect.size.y <= 0.0f) return;
  const glm::vec2 min = image.rect.position, max = image.rect.position + image.rect.size;
  if (!image.sprite.empty()) {
    if (const auto region = sprites.find(image.sprite)) {
      addQuad(min, max, region->uvMin, region->uvMax, image.colour, image.cornerRadius, Mode::Sprite);
      return;
    }
    if (unknownSprites_.insert(image.sprite).second) Log::warning("UI image: no sprite named \"" + image.sprite + "\"");
  }
  addQuad(min, max, {}, {}, image.colour, image.cornerRadius, Mode::Solid);
}

void UiPass::addText(const UiText& text, const FontAtlas& font, const SpriteAtlas& sprites) {
  if (text.colour.w <= 0.0f || text.text.empty()) return;
  for (const TextQuad& q : layoutText(text.text, text.rect, styleOf(text), font, &sprites).quads)
    addQuad(q.min, q.max, q.uvTopLeft, q.uvBottomRight, q.colour, 0.0f, q.sprite ? Mode::Sprite : Mode::Glyph);
}

void UiPass::draw(const DrawList& list, int width, int height, const FontAtlas& font, const SpriteAtlas& sprites,
                  RenderStats& stats) {
  data_.clear();
  runs_.clear();
  for (const UiItem& item : list.ui) {
    if (const auto* image = std::get_if<UiImage>(&item)) addImage(*image, sprites);
    if (const auto* text = std::get_if<UiText>(&item)) addText(*text, font, sprites);
  }
  const std::size_t quads = data_.size() / 4;
  if (quads == 0) return;

  glBindVertexArray(vertexArray_.id());
  if (quads > indexCapacity_) {
    indexCapacity_ = std::max(quads, indexCapacity_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(indexCapacity_ * 6);
    for (std::uint32_t q = 0; q < indexCapacity_; ++q)
      for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(Vertex)), data_.data(), GL_STREAM_DRAW);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (const auto& program : programs_) {
    program->use();
    glUniform2f(program->uniform("u_target"), static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  }
  // In the list's order, one draw per run of quads of the same mode.
  std::size_t first = 0;
  for (const Run& run : runs_) {
    programs_[static_cast<std::size_t>(run.mode)]->use();
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(first * 6 * sizeof(std::uint32_t)));
    ++stats.drawCalls;
    first += run.quads;
  }
  glBindVertexArray(0);
  stats.uiQuads += static_cast<int>(quads);
}

}  // namespace engine::gl

#include "engine/render/changed_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <variant>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/blob_shadow.h"

namespace engine {
namespace {

// Pixels added around every bound: rasterisation rounds outwards, and smoothed edges and soft
// UI edges reach past their outlines.
constexpr float kMargin = 2.0f;

// A box in target pixels as floats, grown point by point; none once a point cannot be placed.
class Bounds {
 public:
  Bounds(const glm::mat4& viewProjection, glm::vec2 target) : viewProjection_(viewProjection), target_(target) {}

  bool bounded() const { return bounded_; }
  const glm::vec2& low() const { return low_; }
  const glm::vec2& high() const { return high_; }

  void addPixels(glm::vec2 low, glm::vec2 high) {
    low_ = glm::min(low_, low);
    high_ = glm::max(high_, high);
  }
  void addWorld(glm::vec3 point) {
    const glm::vec4 clip = viewProjection_ * glm::vec4(point, 1.0f);
    if (!(clip.w > 1e-4f)) {  // at or behind the eye: its picture may cover anything
      bounded_ = false;
      return;
    }
    const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * target_;
    addPixels(pixel, pixel);
  }
  // The unit cube around the origin, as `model` places it: every mesh kind lies within.
  void addUnitCube(const glm::mat4& model, float half = 0.5f) {
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local{corner & 1 ? half : -half, corner & 2 ? half : -half, corner & 4 ? half : -half};
      addWorld(glm::vec3(model * glm::vec4(local, 1.0f)));
    }
  }

 private:
  glm::mat4 viewProjection_;
  glm::vec2 target_;
  glm::vec2 low_{INFINITY}, high_{-INFINITY};
  bool bounded_ = true;
};

void addMesh(Bounds& bounds, const MeshDraw& draw, glm::vec3 light) {
  bounds.addUnitCube(draw.model);
  if (const auto blob = blobShadow(draw, light))
    for (const float a : {-1.0f, 1.0f})
      for (const float b : {-1.0f, 1.0f})
        bounds.addWorld(blob->centre + glm::vec3(blob->axisA.x, 0.0f, blob->axisA.y) * a +
                        glm::vec3(blob->axisB.x, 0.0f, blob->axisB.y) * b);
}

void addParticle(Bounds& bounds, const ParticleQuad& particle) {
  // A square facing the eye, turned any way: within the sphere through its corners.
  bounds.addUnitCube(glm::translate(glm::mat4(1.0f), particle.position), particle.size * 0.7072f);
}

// False when the item's picture cannot be bounded.
bool addUi(Bounds& bounds, const UiItem& item) {
  const auto* image = std::get_if<UiImage>(&item);
  if (!image) return false;  // a text's glyphs may reach past its rect
  const float reach = std::max(image->softness, 0.0f) * 0.5f;
  bounds.addPixels(image->rect.position - reach, image->rect.position + image->rect.size + reach);
  return true;
}

}  // namespace

std::optional<PixelBox> changedArea(const DrawList& before, const DrawList& after, glm::ivec2 target) {
  if (before.camera != after.camera || before.light != after.light || before.meshes.size() != after.meshes.size() ||
      before.particles.size() != after.particles.size() || before.ui.size() != after.ui.size())
    return std::nullopt;
  Bounds bounds(after.camera.projection * after.camera.view, glm::vec2(target));
  const glm::vec3 light = lightDirection(after.light);
  for (std::size_t i = 0; i < after.meshes.size(); ++i) {
    const MeshDraw &was = before.meshes[i], &is = after.meshes[i];
    if (was == is) continue;
    if (was.texture == SurfaceTexture::Label || is.texture == SurfaceTexture::Label) {
      if (was.labelText != is.labelText) return std::nullopt;
    }
    addMesh(bounds, was, light);
    addMesh(bounds, is, light);
  }
  for (std::size_t i = 0; i < after.particles.size(); ++i)
    if (before.particles[i] != after.particles[i]) {
      addParticle(bounds, before.particles[i]);
      addParticle(bounds, after.particles[i]);
    }
  for (std::size_t i = 0; i < after.ui.size(); ++i)
    if (before.ui[i] != after.ui[i] && !(addUi(bounds, before.ui[i]) && addUi(bounds, after.ui[i]))) return std::nullopt;
  if (!bounds.bounded()) return std::nullopt;
  if (!(bounds.low().x <= bounds.high().x)) return PixelBox{};  // nothing changed
  // Clamped while still floats: a point far off the target does not fit an int.
  const glm::vec2 size(target);
  const glm::ivec2 from(glm::floor(glm::clamp(bounds.low() - kMargin, glm::vec2(0.0f), size)));
  const glm::ivec2 to(glm::ceil(glm::clamp(bounds.high() + kMargin, glm::vec2(0.0f), size)));
  return PixelBox{from, glm::max(to, from)};
}

}  // namespace engine

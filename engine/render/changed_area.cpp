#include "engine/render/changed_area.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>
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
  // Grown by the margin and clamped to the target while still floats: a point far off it does
  // not fit an int. Empty when nothing was added.
  PixelBox pixels(glm::ivec2 target) const {
    if (!(low_.x <= high_.x)) return {};
    const glm::vec2 size(target);
    const glm::ivec2 from(glm::floor(glm::clamp(low_ - kMargin, glm::vec2(0.0f), size)));
    const glm::ivec2 to(glm::ceil(glm::clamp(high_ + kMargin, glm::vec2(0.0f), size)));
    return {from, glm::max(to, from)};
  }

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

PixelBox unite(const PixelBox& a, const PixelBox& b) { return {glm::min(a.from, b.from), glm::max(a.to, b.to)}; }

bool overlap(const PixelBox& a, const PixelBox& b) {
  return glm::all(glm::lessThan(a.from, b.to)) && glm::all(glm::lessThan(b.from, a.to));
}

// Overlapping boxes become one, and beyond kMaxChangedBoxes the two whose union adds least.
std::vector<PixelBox> merged(std::vector<PixelBox> boxes) {
  const auto join = [&boxes](std::size_t i, std::size_t j) {
    boxes[i] = unite(boxes[i], boxes[j]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j)
        if (overlap(boxes[i], boxes[j])) {
          join(i, j);
          joined = true;
        }
  }
  while (boxes.size() > kMaxChangedBoxes) {
    std::size_t bestI = 0, bestJ = 1;
    long bestGrowth = -1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const long growth = long(unite(boxes[i], boxes[j]).area()) - boxes[i].area() - boxes[j].area();
        if (bestGrowth < 0 || growth < bestGrowth) std::tie(bestI, bestJ, bestGrowth) = std::tuple(i, j, growth);
      }
    join(bestI, bestJ);  // boxes no longer overlap, so the union only grows
  }
  return boxes;
}

PixelBox meshBox(const MeshDraw& draw, const glm::mat4& viewProjection, glm::vec3 light, glm::ivec2 target) {
  Bounds bounds(viewProjection, glm::vec2(target));
  addMesh(bounds, draw, light);
  return bounds.bounded() ? bounds.pixels(target) : PixelBox{{0, 0}, target};
}

}  // namespace

int area(const std::vector<PixelBox>& boxes) {
  int sum = 0;
  for (const PixelBox& box : boxes) sum += box.area();
  return sum;
}

std::optional<std::vector<PixelBox>> changedArea(const DrawList& before, const DrawList& after, glm::ivec2 target) {
  if (before.camera != after.camera || before.light != after.light || before.meshes.size() != after.meshes.size() ||
      before.particles.size() != after.particles.size() || before.ui.size() != after.ui.size())
    return std::nullopt;
  const glm::mat4 viewProjection = after.camera.projection * after.camera.view;
  const glm::vec3 light = lightDirection(after.light);
  // Each changed thing's box, as it was and is; none when one cannot be bounded.
  std::vector<PixelBox> boxes;
  const auto changed = [&](const auto& was, const auto& is, const auto& add) {
    if (was == is) return true;
    Bounds bounds(viewProjection, glm::vec2(target));
    if (!add(bounds, was) || !add(bounds, is) || !bounds.bounded()) return false;
    if (const PixelBox box = bounds.pixels(target); !box.empty()) boxes.push_back(box);
    return true;
  };
  const auto mesh = [&light](Bounds& bounds, const MeshDraw& draw) {
    addMesh(bounds, draw, light);
    return true;
  };
  const auto particle = [](Bounds& bounds, const ParticleQuad& quad) {
    addParticle(bounds, quad);
    return true;
  };
  for (std::size_t i = 0; i < after.meshes.size(); ++i) {
    const MeshDraw &was = before.meshes[i], &is = after.meshes[i];
    const bool label = was.texture == SurfaceTexture::Label || is.texture == SurfaceTexture::Label;
    if ((label && was.labelText != is.labelText) || !changed(was, is, mesh)) return std::nullopt;
  }
  for (std::size_t i = 0; i < after.particles.size(); ++i)
    if (!changed(before.particles[i], after.particles[i], particle)) return std::nullopt;
  for (std::size_t i = 0; i < after.ui.size(); ++i)
    if (!changed(before.ui[i], after.ui[i], addUi)) return std::nullopt;
  return merged(std::move(boxes));
}

bool hiddenByUi(const DrawList& list, const PixelBox& box) {
  return std::any_of(list.ui.begin(), list.ui.end(), [&box](const UiItem& item) {
    const auto* image = std::get_if<UiImage>(&item);
    if (!image || !image->sprite.empty() || image->colour.w < 1.0f || (image->topColour && image->topColour->w < 1.0f))
      return false;
    // Fully opaque only inside its rounded corners and its faded edge, with a pixel to spare.
    const float inset = std::max(image->cornerRadius, 0.0f) + 0.5f * std::max(image->softness, 1.0f) + 1.0f;
    const glm::vec2 low = image->rect.position + inset, high = image->rect.position + image->rect.size - inset;
    return glm::all(glm::lessThanEqual(low, glm::vec2(box.from))) && glm::all(glm::lessThanEqual(glm::vec2(box.to), high));
  });
}

PartFilter::PartFilter(const DrawList& list, glm::ivec2 target, std::vector<PixelBox> boxes)
    : viewProjection_(list.camera.projection * list.camera.view),
      light_(lightDirection(list.light)),
      target_(target),
      boxes_(std::move(boxes)) {}

bool PartFilter::reaches(const MeshDraw& draw) const { return meets(meshBox(draw, viewProjection_, light_, target_)); }

bool PartFilter::reaches(glm::vec2 low, glm::vec2 high) const {
  Bounds bounds(viewProjection_, glm::vec2(target_));
  bounds.addPixels(low, high);
  return meets(bounds.pixels(target_));
}

bool PartFilter::meets(const PixelBox& box) const {
  return std::any_of(boxes_.begin(), boxes_.end(), [&box](const PixelBox& part) { return overlap(box, part); });
}

}  // namespace engine

#include "engine/render/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// The cut of each detail: pieces around cylinders, cones and spheres, rings of a sphere from
// pole to pole, steps across each rounded edge of a rounded box (0: a plain box).
struct Cut {
  int roundSegments;
  int sphereRings;
  int cornerSteps;
};
constexpr Cut kCuts[kMeshDetailCount] = {{28, 12, 3}, {20, 8, 2}, {12, 6, 1}, {8, 4, 0}};

const Cut& cutFor(MeshDetail detail) { return kCuts[std::clamp(static_cast<int>(detail), 0, kMeshDetailCount - 1)]; }

class Builder {
 public:
  std::uint16_t add(glm::vec3 position, glm::vec3 normal, glm::vec3 uv) {
    mesh_.vertices.push_back({position, normal, uv});
    return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
  }
  // Winding is fixed up from the vertex normals, so generators need not get it right by hand.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c, glm::vec3 (*place)(const MeshVertex&)) {
    const auto& v = mesh_.vertices;
    const glm::vec3 pa = place(v.at(a)), pb = place(v.at(b)), pc = place(v.at(c));
    const glm::vec3 facing = glm::cross(pb - pa, pc - pa);
    const glm::vec3 outward = v.at(a).normal + v.at(b).normal + v.at(c).normal;
    if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, glm::vec3 (*place)(const MeshVertex&)) {
    triangle(a, b, c, place);
    triangle(a, c, d, place);
  }
  MeshData take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

// The rounded box a rounded-box cut is wound and measured on: a unit cube with corners of this radius.
constexpr float kProbeRadius = 0.25f;

glm::vec3 asIs(const MeshVertex& v) { return v.position; }
glm::vec3 roundedSample(const MeshVertex& v) { return roundedBoxPoint(v, glm::vec3(0.5f), kProbeRadius); }

const glm::vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

void boxFaces(Builder& b) {
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 n = kAxes[axis] * sign, t = kAxes[(axis + 1) % 3], s = kAxes[(axis + 2) % 3];
      const float label = axis == 2 ? 1.0f : 0.0f;  // front and back faces carry the label
      std::uint16_t corner[4];
      const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) {
        const glm::vec2 q = uvs[k] - glm::vec2(0.5f);
        corner[k] = b.add(n * 0.5f + t * q.x + s * q.y, n, {uvs[k].x, 1.0f - uvs[k].y, label});
      }
      b.quad(corner[0], corner[1], corner[2], corner[3], asIs);
    }
  }
}

// Each face is a grid on the cube-to-sphere map; per axis the samples run over the lower
// rounded band (corner side −) and then the upper one (corner side +), so the strip between
// the two halves becomes the flat part of the face once expanded.
void roundedBoxFaces(Builder& b, int steps) {
  struct Sample {
    float side, t;
  };
  std::vector<Sample> samples;
  for (int i = 0; i <= steps; ++i)
    samples.push_back({-1.0f, -1.0f + static_cast<float>(i) / static_cast<float>(steps)});
  for (int i = 0; i <= steps; ++i)
    samples.push_back({1.0f, static_cast<float>(i) / static_cast<float>(steps)});
  const int n = static_cast<int>(samples.size());
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const glm::vec3 a = kAxes[axis], t = kAxes[(axis + 1) % 3], s = kAxes[(axis + 2) % 3];
      const float label = axis == 2 ? 1.0f : 0.0f;
      std::vector<std::uint16_t> grid;
      for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
          const Sample su = samples[static_cast<std::size_t>(i)], sv = samples[static_cast<std::size_t>(j)];
          const glm::vec3 corner = 0.5f * (a * sign + t * su.side + s * sv.side);
          const glm::vec3 normal = glm::normalize(a * sign + t * su.t + s * sv.t);
          const float u = (su.side > 0 ? 1.0f : 0.0f) + su.t * 0.08f, v = (sv.side > 0 ? 1.0f : 0.0f) + sv.t * 0.08f;
          grid.push_back(b.add(corner, normal, {u, 1.0f - v, label}));
        }
      }
      for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
          const auto at = [&](int x, int y) { return grid.at(static_cast<std::size_t>(y * n + x)); };
          b.quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), roundedSample);
        }
    }
  }
}

// A lathe: a profile of (radius, y) points swept around y. Caps are flat discs at the ends.
void lathe(Builder& b, int segments, const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals,
           bool bottomCap, bool topCap) {
  std::vector<std::vector<std::uint16_t>> rings;
  for (std::size_t p = 0; p < profile.size(); ++p) {
    std::vector<std::uint16_t> ring;
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / segments;
      const float angle = u * glm::two_pi<float>();
      const glm::vec3 dir{std::sin(angle), 0.0f, std::cos(angle)};  // u = 0 faces +z, the front
      const glm::vec3 pos = dir * profile[p].x + glm::vec3(0, profile[p].y, 0);
      const glm::vec3 normal = glm::normalize(dir * normals[p].x + glm::vec3(0, normals[p].y, 0));
      ring.push_back(b.add(pos, normal, {u * 2.0f + 0.5f, 0.5f - profile[p].y, 1.0f}));
    }
    rings.push_back(std::move(ring));
  }
  for (std::size_t p = 0; p + 1 < rings.size(); ++p)
    for (int i = 0; i < segments; ++i) {
      const auto k = static_cast<std::size_t>(i);
      b.quad(rings[p][k], rings[p][k + 1], rings[p + 1][k + 1], rings[p + 1][k], asIs);
    }
  const auto cap = [&](const glm::vec2& edge, float dir) {
    const glm::vec3 n{0, dir, 0};
    const std::uint16_t centre = b.add({0, edge.y, 0}, n, {0.5f, 0.5f, 0.0f});
    std::vector<std::uint16_t> ring;
    for (int i = 0; i <= segments; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
      const glm::vec2 d{std::sin(angle), std::cos(angle)};
      ring.push_back(b.add({d.x * edge.x, edge.y, d.y * edge.x}, n, {0.5f + d.x * 0.5f, 0.5f + d.y * 0.5f, 0.0f}));
    }
    for (int i = 0; i < segments; ++i)
      b.triangle(centre, ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>(i) + 1], asIs);
  };
  if (bottomCap) cap(profile.front(), -1.0f);
  if (topCap) cap(profile.back(), 1.0f);
}

MeshData cylinder(const Cut& cut) {
  Builder b;
  lathe(b, cut.roundSegments, {{0.5f, -0.5f}, {0.5f, 0.5f}}, {{1, 0}, {1, 0}}, true, true);
  return b.take();
}

MeshData cone(const Cut& cut) {
  Builder b;
  const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));  // outward normal of a side rising 1 over 0.5
  // Two rings near the apex instead of one point, so the apex keeps a smooth normal per side.
  lathe(b, cut.roundSegments, {{0.5f, -0.5f}, {0.0005f, 0.5f}}, {slope, slope}, true, false);
  return b.take();
}

MeshData sphere(const Cut& cut) {
  Builder b;
  std::vector<glm::vec2> profile, normals;
  for (int r = 0; r <= cut.sphereRings; ++r) {
    const float phi =
        -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(r) / static_cast<float>(cut.sphereRings);
    const float radius = std::max(std::cos(phi) * 0.5f, 0.0005f);
    profile.push_back({radius, std::sin(phi) * 0.5f});
    normals.push_back({std::cos(phi), std::sin(phi)});
  }
  lathe(b, cut.roundSegments, profile, normals, false, false);
  return b.take();
}

MeshData plane() {
  Builder b;
  const glm::vec3 n{0, 1, 0};
  const auto a = b.add({-0.5f, 0, -0.5f}, n, {0, 0, 0}), c = b.add({0.5f, 0, -0.5f}, n, {1, 0, 0});
  const auto d = b.add({0.5f, 0, 0.5f}, n, {1, 1, 0}), e = b.add({-0.5f, 0, 0.5f}, n, {0, 1, 0});
  b.quad(a, c, d, e, asIs);
  return b.take();
}

// Signed distance from a unit shape's true surface (negative inside); flat shapes are their cut.
float trueDistance(MeshKind kind, glm::vec3 p) {
  const float across = glm::length(glm::vec2(p.x, p.z));
  switch (kind) {
    case MeshKind::Sphere:
      return glm::length(p) - 0.5f;
    case MeshKind::Cylinder:
      return std::max(across - 0.5f, std::abs(p.y) - 0.5f);
    case MeshKind::Cone: {
      const glm::vec2 slope = glm::normalize(glm::vec2(1.0f, 0.5f));
      return std::max(glm::dot(glm::vec2(across, p.y) - glm::vec2(0.5f, -0.5f), slope), -0.5f - p.y);
    }
    case MeshKind::RoundedBox: {
      const glm::vec3 q = glm::abs(p) - glm::vec3(0.5f - kProbeRadius);
      return glm::length(glm::max(q, glm::vec3(0.0f))) + std::min(std::max({q.x, q.y, q.z}), 0.0f) - kProbeRadius;
    }
    case MeshKind::Box:
    case MeshKind::Plane:
      return 0.0f;
  }
  return 0.0f;
}

// The farthest the cut's corners, edge middles and triangle middles lie from the true surface,
// per unit of the curve's radius. A flat triangle inscribed in a curve strays most at its
// circumcentre, which for these cuts lies on an edge or close to the middle.
float measuredError(MeshKind kind, MeshDetail detail) {
  const MeshData mesh = buildMesh(kind, detail);
  const auto place = [&](std::uint16_t i) {
    const MeshVertex& v = mesh.vertices.at(i);
    return mesh.roundedCorners ? roundedBoxPoint(v, glm::vec3(0.5f), kProbeRadius) : v.position;
  };
  float farthest = 0.0f;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const glm::vec3 a = place(mesh.indices[t]), b = place(mesh.indices[t + 1]), c = place(mesh.indices[t + 2]);
    for (const glm::vec3& p : {a, b, c, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f})
      farthest = std::max(farthest, std::abs(trueDistance(kind, p)));
  }
  return farthest / (kind == MeshKind::RoundedBox ? kProbeRadius : 0.5f);
}

}  // namespace

glm::vec3 roundedBoxPoint(const MeshVertex& vertex, glm::vec3 halfSize, float radius) {
  const float r = std::clamp(radius, 0.0f, std::min({halfSize.x, halfSize.y, halfSize.z}));
  return vertex.position * 2.0f * (halfSize - glm::vec3(r)) + vertex.normal * r;
}

MeshData buildMesh(MeshKind kind, MeshDetail detail) {
  const Cut& cut = cutFor(detail);
  Builder b;
  switch (kind) {
    case MeshKind::Box:
      boxFaces(b);
      return b.take();
    case MeshKind::RoundedBox: {
      if (cut.cornerSteps == 0) {
        boxFaces(b);
        return b.take();
      }
      roundedBoxFaces(b, cut.cornerSteps);
      MeshData mesh = b.take();
      mesh.roundedCorners = true;
      return mesh;
    }
    case MeshKind::Cylinder:
      return cylinder(cut);
    case MeshKind::Sphere:
      return sphere(cut);
    case MeshKind::Plane:
      return plane();
    case MeshKind::Cone:
      return cone(cut);
  }
  return {};
}

float detailError(MeshKind kind, MeshDetail detail) {
  using Errors = std::array<float, kMeshKindCount * kMeshDetailCount>;
  static const Errors errors = [] {
    Errors measured{};
    for (std::size_t i = 0; i < measured.size(); ++i)
      measured[i] =
          measuredError(static_cast<MeshKind>(i / kMeshDetailCount), static_cast<MeshDetail>(i % kMeshDetailCount));
    return measured;
  }();
  const auto k = static_cast<std::size_t>(kind), d = static_cast<std::size_t>(detail);
  if (k >= static_cast<std::size_t>(kMeshKindCount) || d >= static_cast<std::size_t>(kMeshDetailCount)) return 0.0f;
  return errors[k * kMeshDetailCount + d];
}

}  // namespace engine

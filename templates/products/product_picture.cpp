/*
 * Draws a product with a small software rasteriser and serves such pictures by sprite name. The
 * parts become triangles in view space, are fitted to a square grid of samples, depth-tested and
 * lit per sample, and are then averaged down to RGBA pixels. The projection is orthographic: x and
 * y place a point and z only orders it. The painters parse the product's id out of the name, look
 * it up in a catalogue that copies of the painter share, and answer with an empty image when a
 * step fails.
 */
#include "templates/products/product_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "data/content_validator.h"
#include "engine/content_dir.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/render/meshes.h"
#include "templates/products/product_label.h"
#include "templates/products/product_model.h"

namespace {

constexpr std::string_view kPrefix = "product:";
constexpr int kSupersample = 3;     // samples per pixel edge: smooth outlines without a filter pass
constexpr float kMargin = 0.06f;    // of the picture's edge, left free all round
constexpr float kTurn = -24.f;      // degrees: shows the product's side as well as its front
constexpr float kTilt = 14.f;       // degrees: seen a little from above, so lids and caps show
const glm::vec3 kToLight = glm::normalize(glm::vec3(0.35f, 0.8f, 0.6f));  // view space
// Ambient and diffuse add up to 1.05, so a surface facing the light comes out slightly brighter
// than its own colour; shaded() caps the result.
constexpr float kAmbient = 0.55f, kDiffuse = 0.5f, kSpecular = 0.18f;

struct Corner {
  glm::vec3 at;      // view space: x right, y up, z towards the viewer
  glm::vec3 normal;  // view space
  // x and y are the place on the label; z above 0.5 marks the points that take it.
  glm::vec3 uv;
};

// One per part, shared by its triangles. band is the label's colour, mixed in only where labelled
// is set.
struct Surface {
  glm::vec3 colour;
  glm::vec3 band;
  bool labelled;
};

glm::vec3 rgb(engine::Colour c) { return {c.x, c.y, c.z}; }

// Reads the nearest texel as 0 to 1. u wraps round, so 1.25 reads the same column as 0.25, while v
// stops at the first and last row. The clamp also catches v = 1, which would land one row past the
// end. An empty label reads as 0 and leaves the surface colour alone.
float mask(const engine::Image& label, glm::vec2 uv, int channel) {
  if (label.empty()) return 0.f;
  const int x = std::clamp(int((uv.x - std::floor(uv.x)) * float(label.width)), 0, label.width - 1);
  const int y = std::clamp(int(uv.y * float(label.height)), 0, label.height - 1);
  return float(label.at(x, y, channel)) / 255.f;
}

// The label's masks mixed into the surface as the store's shader does: band, accent, ink.
glm::vec3 labelled(const Surface& s, const engine::Image& label, glm::vec2 uv) {
  const glm::vec3 accent = glm::mix(s.colour, glm::vec3(1.f), 0.35f);
  const float luminance = glm::dot(s.band, glm::vec3(0.299f, 0.587f, 0.114f));
  // Ink contrasts with the band: a pure red band has luminance 0.299 and gets white ink, a white
  // one has 1 and gets dark ink.
  const glm::vec3 ink = luminance > 0.6f ? glm::vec3(0.1f, 0.1f, 0.14f) : glm::vec3(1.f);
  // The order of the three mixes is the order of the layers: ink comes last so that neither band
  // nor accent covers it.
  glm::vec3 c = glm::mix(s.colour, s.band, mask(label, uv, 0));
  c = glm::mix(c, accent, mask(label, uv, 1));
  return glm::mix(c, ink, mask(label, uv, 2));
}

// Normals arrive blended between corners and so are no longer of unit length, hence the
// normalising. The highlight compares the normal with the direction halfway between the light and
// the viewer, who looks along z.
glm::vec3 shaded(glm::vec3 base, glm::vec3 normal) {
  const glm::vec3 n = glm::normalize(normal);
  const float diffuse = std::max(glm::dot(n, kToLight), 0.f);
  const float h = std::max(glm::dot(n, glm::normalize(kToLight + glm::vec3(0.f, 0.f, 1.f))), 0.f);
  return glm::min(base * (kAmbient + kDiffuse * diffuse) + glm::vec3(kSpecular * std::pow(h, 32.f)), glm::vec3(1.f));
}

// Every part's triangles in view space, with its surface.
struct Model {
  // Triangle t owns corners t * 3 to t * 3 + 2, and surfaceOf[t] is its index in surfaces. The two
  // lists must grow together, as the painter loops over surfaceOf and reads corners unchecked.
  std::vector<Corner> corners;  // three per triangle
  std::vector<std::size_t> surfaceOf;  // per triangle
  std::vector<Surface> surfaces;
};

Model buildModel(const ProductMesh& look) {
  Model model;
  // The rightmost factor applies first: the product turns about its own upright axis, then tilts.
  // The other way round, its upright axis would lean sideways in the picture.
  const glm::mat4 view = glm::rotate(glm::mat4(1.f), glm::radians(kTilt), glm::vec3(1, 0, 0)) *
                         glm::rotate(glm::mat4(1.f), glm::radians(kTurn), glm::vec3(0, 1, 0));
  const float smallest = std::min({look.size.x, look.size.y, look.size.z});
  for (const ProductPart& part : productParts(look)) {
    const engine::MeshData mesh = engine::buildMesh(part.kind, engine::MeshDetail::Medium);
    const glm::mat4 rotation = glm::mat4_cast(engine::quatFromEuler(part.angles));
    const glm::mat4 place = glm::translate(glm::mat4(1.f), part.centre * look.size) * rotation;
    // As in the scene: the part's own scale turns with it, the product's size then applies along
    // the product's axes (quarter turns keep the axes apart, so nothing shears).
    const glm::vec3 extent = glm::abs(glm::vec3(rotation * glm::vec4(part.size, 0.f))) * look.size;
    // Back to the part's own axes, because the mesh is scaled before it is turned. A loaf's crust
    // on a product of size (2, 1, 1) has an extent of (1.96, 0.8, 0.96) along the product's axes
    // and so (0.8, 1.96, 0.96) along its own. abs drops the signs a quarter turn brings in.
    const glm::vec3 ownExtent = glm::abs(glm::vec3(glm::inverse(rotation) * glm::vec4(extent, 0.f)));
    const glm::mat4 toView = view * place;
    // A rounded box gets its final size in roundedBoxPoint, so its normals need only the rotation.
    // Other meshes are stretched unevenly, and the inverse transpose keeps their normals
    // perpendicular to the stretched faces.
    const glm::mat3 normals = mesh.roundedCorners ? glm::mat3(toView)
                                                  : glm::inverseTranspose(glm::mat3(toView * glm::scale(glm::mat4(1.f), ownExtent)));
    model.surfaces.push_back({rgb(part.colour), rgb(look.labelColour),
                              part.labelled && look.texture == engine::SurfaceTexture::Label});
    const std::size_t surface = model.surfaces.size() - 1;
    // The radius is capped at half the part's shortest side, beyond which opposite corners would
    // overlap.
    const float radius = std::min(part.roundness * smallest, 0.5f * std::min({ownExtent.x, ownExtent.y, ownExtent.z}));
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      for (std::size_t k = 0; k < 3; ++k) {
        const engine::MeshVertex& v = mesh.vertices.at(mesh.indices[i + k]);
        const glm::vec3 local = mesh.roundedCorners ? engine::roundedBoxPoint(v, ownExtent * 0.5f, radius)
                                                    : v.position * ownExtent;
        model.corners.push_back({glm::vec3(toView * glm::vec4(local, 1.f)), normals * v.normal, v.uv});
      }
      model.surfaceOf.push_back(surface);
    }
  }
  return model;
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies. For (0, 0), (2, 0) and (0, 1) it is 2.
float edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

// paintByName reads this form back, so the two must agree: id 12 gives "product:12".
std::string productPictureSprite(std::int32_t itemID) { return std::string(kPrefix) + std::to_string(itemID); }

engine::Image paintProductPicture(const ProductMesh& look, int size, const engine::FontAtlas& font) {
  // A size of zero or less still gives a picture of one pixel.
  const int side = std::max(size, 1);
  engine::Image picture(side, side, 4);
  Model model = buildModel(look);
  if (model.corners.empty()) return picture;
  const engine::Image label = look.texture == engine::SurfaceTexture::Label ? paintProductLabel(look.label, font) : engine::Image();

  // Fit the model's outline into the picture, keeping its proportions.
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Corner& c : model.corners) low = glm::min(low, glm::vec2(c.at)), high = glm::max(high, glm::vec2(c.at));
  const int n = side * kSupersample;
  const float room = float(n) * (1.f - 2.f * kMargin);
  // For a side of 100 there are 300 samples along an edge, of which 264 lie inside the margins; a
  // model 2 units across is then drawn at 132 samples per unit. The longer side decides, and the
  // tiny floor keeps a model without extent from dividing by zero.
  const float scale = room / std::max({high.x - low.x, high.y - low.y, 1e-6f});
  const glm::vec2 centre = (low + high) * 0.5f;
  // y is flipped because picture rows count downwards.
  const auto toPixels = [&](glm::vec3 p) { return (glm::vec2(p) - centre) * scale * glm::vec2(1.f, -1.f) + glm::vec2(float(n) * 0.5f); };

  // The lowest float doubles as the mark of a sample nothing was drawn on; the averaging below
  // relies on it.
  std::vector<float> depth(std::size_t(n) * std::size_t(n), std::numeric_limits<float>::lowest());
  std::vector<glm::vec3> colour(depth.size(), glm::vec3(0.f));
  for (std::size_t t = 0; t < model.surfaceOf.size(); ++t) {
    const Corner* c = &model.corners[t * 3];
    const glm::vec2 a = toPixels(c[0].at), b = toPixels(c[1].at), d = toPixels(c[2].at);
    const float area = edge(a, b, d);
    // A triangle seen edge-on covers nothing, and its area is the divisor below.
    if (std::abs(area) < 1e-8f) continue;
    const Surface& surface = model.surfaces[model.surfaceOf[t]];
    const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, d.x})))), x1 = std::min(n - 1, int(std::ceil(std::max({a.x, b.x, d.x}))));
    const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, d.y})))), y1 = std::min(n - 1, int(std::ceil(std::max({a.y, b.y, d.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
        // Each weight belongs to the corner opposite its edge, and together they make 1. Dividing
        // by the signed area makes them positive inside for either winding, so winding does not
        // decide which faces show; the normal does, further down.
        const float w0 = edge(b, d, p) / area, w1 = edge(d, a, p) / area, w2 = edge(a, b, p) / area;
        if (w0 < 0.f || w1 < 0.f || w2 < 0.f) continue;
        const float z = w0 * c[0].at.z + w1 * c[1].at.z + w2 * c[2].at.z;
        const std::size_t at = std::size_t(y) * std::size_t(n) + std::size_t(x);
        // Larger z is nearer. On a tie the triangle drawn first stays.
        if (z <= depth[at]) continue;
        const glm::vec3 normal = w0 * c[0].normal + w1 * c[1].normal + w2 * c[2].normal;
        // Checked before the depth is written, so a skipped face does not hide what lies behind
        // it.
        if (normal.z < 0.f && glm::length(normal) > 0.f) continue;  // a face turned away
        const glm::vec3 uv = w0 * c[0].uv + w1 * c[1].uv + w2 * c[2].uv;
        const glm::vec3 base = surface.labelled && uv.z > 0.5f ? labelled(surface, label, glm::vec2(uv)) : surface.colour;
        depth[at] = z;
        colour[at] = shaded(base, normal);
      }
    }
  }

  // Each pixel is the mean of its samples, straight alpha.
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      glm::vec3 sum(0.f);
      int covered = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::size_t at = std::size_t(y * kSupersample + sy) * std::size_t(n) + std::size_t(x * kSupersample + sx);
          if (depth[at] == std::numeric_limits<float>::lowest()) continue;
          sum += colour[at];
          ++covered;
        }
      if (covered == 0) continue;
      // Dividing by the covered samples alone keeps the black of empty ones out of the outline's
      // colour. Alpha carries the coverage instead: 3 of 9 samples give 85.
      const glm::vec3 mean = sum / float(covered);
      for (int ch = 0; ch < 3; ++ch) picture.at(x, y, ch) = std::uint8_t(std::lround(std::clamp(mean[ch], 0.f, 1.f) * 255.f));
      picture.at(x, y, 3) = std::uint8_t(std::lround(255.f * float(covered) / float(kSupersample * kSupersample)));
    }
  }
  return picture;
}

namespace {

// The digits must fill the rest of the name: "product:12" is looked up, while "product:",
// "product:12x" and a number too large for the id give an empty image, as does an id the catalogue
// lacks.
engine::Image paintByName(const Catalogue& catalogue, std::string_view name, int size, const engine::FontAtlas& font) {
  if (!name.starts_with(kPrefix)) return engine::Image();
  const std::string_view digits = name.substr(kPrefix.size());
  std::int32_t id = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (error != std::errc() || end != digits.data() + digits.size()) return engine::Image();
  const Product* product = catalogue.Find(id);
  return product ? paintProductPicture(productMesh(*product), size, font) : engine::Image();
}

}  // namespace

engine::PicturePainter productPicturePainter(const std::optional<std::filesystem::path>& contentDir) {
  struct Source {
    std::optional<std::filesystem::path> dir;
    std::optional<Catalogue> catalogue;
  };
  auto source = std::make_shared<Source>(Source{contentDir, std::nullopt});
  return [source](std::string_view name, int size, const engine::FontAtlas& font) {
    // The first call fills the shared catalogue without locking, so calls must not overlap until
    // it is done.
    if (!source->catalogue) {
      std::string problem;
      const auto dir = engine::findContentDir(source->dir, problem);
      JsonResult<Catalogue> read = dir ? LoadCatalogue(*dir) : JsonResult<Catalogue>{};
      if (!read) engine::Log::error("product pictures: the catalogue cannot be read" + (problem.empty() ? "" : ": " + problem));
      // A failed read stores an empty catalogue, so it is neither retried nor logged again for
      // later pictures.
      source->catalogue = read ? std::move(*read.value) : Catalogue{};
    }
    return paintByName(*source->catalogue, name, size, font);
  };
}

engine::PicturePainter productPicturePainter(Catalogue catalogue) {
  auto shared = std::make_shared<const Catalogue>(std::move(catalogue));
  return [shared](std::string_view name, int size, const engine::FontAtlas& font) {
    return paintByName(*shared, name, size, font);
  };
}

/*
 * Draws the 3D part of a DrawList with instancing: opaque meshes, blob shadows, see-through
 * meshes, then particles. prepare sorts the frame's meshes into instance lists per mesh and
 * collects their shadows; draw then uploads the lists, sets the frame's uniforms and issues the
 * draws. The two share uploaded_, which prepare clears and draw sets, so one prepared frame can be
 * drawn in several parts from a single upload. Mesh programs are variants of one source, picked by
 * surface and by flat or curved faces, and whatever has no program ready is left out.
 */
#include "engine/backends/desktop/gl_scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/backends/desktop/gl_texture.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/image.h"
#include "engine/render/mesh_detail.h"
#include "engine/render/meshes.h"

namespace engine::gl {
namespace {

// ---- shaders ------------------------------------------------------------------------------

// The light a mesh's surface takes, in both stages: flat faces are lit per vertex (one normal
// and a far light make that the same as per fragment, save the faint highlight's exact spot),
// curved ones per fragment.
constexpr const char* kMeshLighting = R"(
uniform vec3 u_cameraPosition;
uniform vec3 u_toLight;  // unit length
uniform vec3 u_lightColour;
uniform vec3 u_ambient;

// What multiplies the surface's colour (ambient and diffuse) and what adds to it (the highlight),
// for a unit normal `n` at `world`.
void lightAt(vec3 n, vec3 world, out vec3 shade, out vec3 highlight) {
  vec3 toEye = normalize(u_cameraPosition - world);
  float diffuse = max(dot(n, u_toLight), 0.0);
  // h^48 by squaring: the same value as pow, far cheaper on a software rasteriser.
  float h = max(dot(n, normalize(u_toLight + toEye)), 0.0);
  float h4 = (h * h) * (h * h);
  float h16 = (h4 * h4) * (h4 * h4);
  float specular = h16 * h16 * h16 * (SURFACE == 2 ? 0.03 : 0.22);
  shade = u_ambient * (0.8 + 0.2 * n.y) + u_lightColour * diffuse;
  highlight = u_lightColour * specular;
}
)";

// With u_rounded the box is shrunk by the radius and pushed out again along the normal: for a
// scale of 2 and a radius of 0.1, a position of 0.5 becomes 0.9, and a normal along that axis
// brings it back to 1. The label is centred by height: with an x scale of 2 and a wrap of 1 it is
// 1 high, so a side 0.5 high shows v from 0.25 to 0.75. A side taller than the label goes past 0
// and 1, where label() clamps to the edge rows.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec3 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_colour;
layout(location = 8) in vec4 i_labelColour;
layout(location = 9) in vec4 i_params;
uniform mat4 u_viewProjection;
uniform int u_rounded;
uniform float u_labelWrap;  // width of one label repeat, in units of the model's x scale
out vec3 v_world;
out vec3 v_normal;
out vec3 v_uv;
out vec4 v_colour;
out vec4 v_labelColour;
flat out vec4 v_params;
#if FLAT
out vec3 v_shade;
out vec3 v_highlight;
#endif
void main() {
  mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
  vec3 scale = max(vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz)), vec3(1e-6));
  vec3 world;
  if (u_rounded == 1) {
    // Corners are rounded in world units, whatever the box's proportions.
    vec3 half_size = 0.5 * scale;
    float r = clamp(i_params.y, 0.0, min(half_size.x, min(half_size.y, half_size.z)));
    vec3 local = a_position * 2.0 * (half_size - vec3(r)) + a_normal * r;
    mat3 rotation = mat3(model[0].xyz / scale.x, model[1].xyz / scale.y, model[2].xyz / scale.z);
    world = rotation * local + model[3].xyz;
    v_normal = rotation * a_normal;
  } else {
    world = (model * vec4(a_position, 1.0)).xyz;
    v_normal = normalize(mat3(model) * (a_normal / (scale * scale)));  // inverse transpose without a per-instance matrix
  }
  v_world = world;
  // The label keeps its 2:1 proportions: its height follows from the width it wraps.
  float labelHeight = max(scale.x * u_labelWrap * 0.5, 1e-6);
  bool label = int(i_params.x + 0.5) == 1;
  v_uv = label ? vec3(a_uv.x, 0.5 + (a_uv.y - 0.5) * scale.y / labelHeight, a_uv.z) : a_uv;
#if SURFACE == 4
  v_uv.x *= scale.x;  // metres along the strip, so that the tags keep their pitch whatever its length
#endif
  v_colour = i_colour;
  v_labelColour = i_labelColour;
  v_params = i_params;
#if FLAT
  lightAt(v_normal, world, v_shade, v_highlight);
#endif
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Built once per surface texture and face kind (SURFACE and FLAT are defined in front of both
// stages), so that a fragment never pays for the other surfaces' code: a software rasteriser
// runs every branch.
constexpr const char* kMeshFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_uv;
in vec4 v_colour;
in vec4 v_labelColour;
flat in vec4 v_params;
#if FLAT
in vec3 v_shade;
in vec3 v_highlight;
#endif
uniform sampler2D u_labels;
uniform sampler2D u_fibres;  // the cardboard's fibres: value noise, one lattice cell per unit
uniform vec2 u_labelCell;
layout(location = 0) out vec4 o_colour;

vec3 label(vec3 base) {
  vec2 texel = u_labelCell / vec2(256.0, 128.0);
  vec2 inCell = clamp(vec2(fract(v_uv.x), v_uv.y), vec2(0.5) * texel / u_labelCell, vec2(1.0) - vec2(0.5) * texel / u_labelCell);
  vec3 mask = textureLod(u_labels, v_params.zw + inCell * u_labelCell, 0.0).rgb;
  vec3 band = v_labelColour.rgb;
  vec3 accent = mix(base, vec3(1.0), 0.35);
  float luminance = dot(band, vec3(0.299, 0.587, 0.114));
  vec3 ink = luminance > 0.6 ? vec3(0.1, 0.1, 0.14) : vec3(1.0);
  vec3 colour = mix(base, band, mask.r);
  colour = mix(colour, accent, mask.g);
  return mix(colour, ink, mask.b);
}

vec3 cardboard(vec3 base) {
  float flutes = 0.5 + 0.5 * sin(v_uv.x * 140.0);
  float fade = clamp(1.0 - fwidth(v_uv.x * 140.0) * 0.5, 0.0, 1.0);  // no shimmer when far away
  float fibres = texture(u_fibres, (v_world.xz * 60.0 + v_world.y * 37.0) / FIBRE_PERIOD).r;
  vec2 edge = min(v_uv.xy, vec2(1.0) - v_uv.xy);
  float border = smoothstep(0.0, 0.04, min(edge.x, edge.y));
  return base * (0.94 + 0.05 * flutes * fade + 0.06 * (fibres - 0.5)) * mix(0.82, 1.0, border);
}

// Lines that thin out with distance instead of shimmering: 1 on a line `width` wide around the
// integer values of `at`, 0 between them.
float gridLine(float at, float width) {
  float d = abs(fract(at + 0.5) - 0.5);
  float w = fwidth(at);
  return (1.0 - smoothstep(width - w, width + w, d)) * clamp(1.5 - w * 8.0, 0.0, 1.0);
}

vec3 tiles(vec3 base) {
  vec2 at = v_world.xz / TILE_SIDE;
  float darker = mod(floor(at.x) + floor(at.y), 2.0);
  float grout = max(gridLine(at.x, 0.012), gridLine(at.y, 0.012));
  return base * (1.0 - 0.035 * darker) * (1.0 - 0.14 * grout);
}

vec3 priceTags(vec3 base) {
  float x = mod(v_uv.x, TAG_PITCH);  // metres into this tag's pitch
  float y = v_uv.y;
  vec3 colour = base;
  if (x > 0.03 && x < 0.21 && y > 0.1 && y < 0.9) {
    colour = vec3(0.98);
    if (x > 0.07 && x < 0.17 && y > 0.28 && y < 0.72) colour = vec3(0.16, 0.17, 0.24);  // the price
  }
  return colour;
}

void main() {
  vec3 base = v_colour.rgb;
#if SURFACE == 1
  if (v_uv.z > 0.5) base = label(base);
#elif SURFACE == 2
  base = cardboard(base);
#elif SURFACE == 3
  base = tiles(base);
#elif SURFACE == 4
  base = priceTags(base);
#endif

#if FLAT
  vec3 shade = v_shade, highlight = v_highlight;
#else
  vec3 shade, highlight;
  lightAt(normalize(v_normal), v_world, shade, highlight);
#endif
  vec3 lit = base * shade + highlight;
  o_colour = vec4(lit * v_colour.a, v_colour.a);
}
)";

// i_axes holds two ground vectors as (x, z) pairs, so the quad lies level at the centre's height,
// stretched and turned as the axes say. i_centre.w carries the opacity.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_centre;
layout(location = 2) in vec4 i_axes;
uniform mat4 u_viewProjection;
out vec2 v_local;
flat out float v_opacity;
void main() {
  vec3 world = i_centre.xyz + vec3(i_axes.x, 0.0, i_axes.y) * a_corner.x + vec3(i_axes.z, 0.0, i_axes.w) * a_corner.y;
  v_local = a_corner;
  v_opacity = i_centre.w;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Full opacity at the centre, about 0.63 of it half way out, and nothing from the unit circle on,
// so the quad's corners never show. Black needs no premultiplying: only alpha darkens what is
// below.
constexpr const char* kShadowFragment = R"(
in vec2 v_local;
flat in float v_opacity;
layout(location = 0) out vec4 o_colour;
void main() {
  float r2 = dot(v_local, v_local);
  float a = v_opacity * pow(clamp(1.0 - r2, 0.0, 1.0), 1.6);
  o_colour = vec4(0.0, 0.0, 0.0, a);
}
)";

// The corner is halved before it is turned and scaled, so i_positionSize.w is the quad's full
// side. The v coordinate is flipped: the top corners take uvMin.y. An empty uv range, where the
// maximum x is not above the minimum, marks a particle without a sprite.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_positionSize;
layout(location = 2) in vec4 i_colour;
layout(location = 3) in vec4 i_uv;
layout(location = 4) in vec4 i_rotation;
uniform mat4 u_viewProjection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_colour;
flat out float v_sprite;
void main() {
  vec2 c = a_corner * 0.5;
  float s = sin(i_rotation.x), k = cos(i_rotation.x);
  vec2 r = vec2(c.x * k - c.y * s, c.x * s + c.y * k);
  vec3 world = i_positionSize.xyz + (u_right * r.x + u_up * r.y) * i_positionSize.w;
  v_local = c;
  v_uv = mix(i_uv.xy, i_uv.zw, vec2(a_corner.x * 0.5 + 0.5, 0.5 - a_corner.y * 0.5));
  v_colour = i_colour;
  v_sprite = i_uv.z > i_uv.x ? 1.0 : 0.0;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// The tint is premultiplied for the blend that draw sets. Without a sprite the particle is a soft
// dot, solid up to 0.12 from the centre and gone at 0.5, where the quad's sides are.
constexpr const char* kParticleFragment = R"(
in vec2 v_local;
in vec2 v_uv;
in vec4 v_colour;
flat in float v_sprite;
uniform sampler2D u_sprites;
layout(location = 0) out vec4 o_colour;
void main() {
  vec4 tint = vec4(v_colour.rgb * v_colour.a, v_colour.a);
  if (v_sprite > 0.5) {
    o_colour = texture(u_sprites, v_uv) * tint;
  } else {
    o_colour = tint * (1.0 - smoothstep(0.12, 0.5, length(v_local)));
  }
}
)";

// ---- vertex layout ------------------------------------------------------------------------

void floatAttribute(GLuint location, int components, std::size_t stride, std::size_t offset, bool perInstance) {
  // Writes into the vertex array bound now and takes its data from the GL_ARRAY_BUFFER bound now,
  // so callers bind both first.
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  // A divisor of 1 moves to the next value once per instance, 0 once per vertex.
  glVertexAttribDivisor(location, perInstance ? 1 : 0);
}

// Per-instance vec4 attributes from `first` on, packed one after another, read from `base` bytes on.
void instanceAttributes(GLuint first, int count, std::size_t stride, std::size_t base = 0) {
  // From location 3 with a count of 7 this fills locations 3 to 9 at byte offsets 0, 16 and so on
  // to 96, the four model columns, two colours and parameters of an Instance.
  for (int i = 0; i < count; ++i)
    floatAttribute(first + static_cast<GLuint>(i), 4, stride, base + static_cast<std::size_t>(i) * sizeof(glm::vec4), true);
}

// Replaces the buffer's whole storage, so its size may differ from frame to frame and the vertex
// arrays that refer to it stay valid. The buffer is left bound to GL_ARRAY_BUFFER.
template <typename T>
void upload(const Object& buffer, const std::vector<T>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

// The cardboard's fibres, baked once: value noise on a lattice that repeats every
// `kFibrePeriod` cells, `kFibreTexelsPerCell` texels a cell (smoothly blended between lattice
// points), mipmapped so that far boxes show its average rather than a shimmer.
constexpr int kFibrePeriod = 64, kFibreTexelsPerCell = 4;
constexpr GLint kFibreUnit = 3;  // units 0 to 2 are the renderer's (sprites, font, labels)

// A repeatable pseudo-random value from 0 to 1 for a lattice point. The mask wraps coordinates, so
// 64 gives the same value as 0; it works only while kFibrePeriod is a power of two.
float latticeValue(int x, int y) {
  std::uint32_t h = static_cast<std::uint32_t>(x & (kFibrePeriod - 1)) * 73856093u ^
                    static_cast<std::uint32_t>(y & (kFibrePeriod - 1)) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// Blends the four lattice values around each texel's centre. Texel 5 lies at 5.5 / 4 = 1.375, so
// it mixes points 1 and 2 with a weight of smooth(0.375), about 0.32. The last texel, 255, mixes
// points 63 and 64, and 64 wraps to 0, so the picture repeats without a seam.
Object makeFibreTexture() {
  constexpr int size = kFibrePeriod * kFibreTexelsPerCell;
  Image noise(size, size, 1);
  const auto smooth = [](float f) { return f * f * (3.0f - 2.0f * f); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // The texel's centre in lattice units.
      const float px = (static_cast<float>(x) + 0.5f) / kFibreTexelsPerCell, py = (static_cast<float>(y) + 0.5f) / kFibreTexelsPerCell;
      const int ix = static_cast<int>(px), iy = static_cast<int>(py);
      const float ux = smooth(px - static_cast<float>(ix)), uy = smooth(py - static_cast<float>(iy));
      const float bottom = glm::mix(latticeValue(ix, iy), latticeValue(ix + 1, iy), ux);
      const float top = glm::mix(latticeValue(ix, iy + 1), latticeValue(ix + 1, iy + 1), ux);
      noise.at(x, y) = static_cast<std::uint8_t>(std::lround(glm::mix(bottom, top, uy) * 255.0f));
    }
  Object texture = uploadTexture(noise, {.mipmaps = true});
  // These act on the texture bound to the active unit, so they count on uploadTexture leaving the
  // new one bound. Repeating is needed because the shader samples by world position, far outside 0
  // to 1.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return texture;
}

// The shader divides world x and z by this, so the pattern runs on unbroken from one mesh to the
// next: x = 1.5 is 2.5 tiles along, in column 2.
constexpr float kTileSide = 0.6f;  // metres: a floor tile's side
// priceTags draws each tag from 0.03 to 0.21 metres into the pitch, so a pitch below 0.21 would
// cut tags off.
constexpr float kTagPitch = 0.5f;  // metres between a price strip's tags

}  // namespace

// The order of programs_ matters: the mesh variants come first, since meshProgram and draw reach
// them by index, then shadow, then particle. With programsLater nothing is built here, so a shader
// that does not build cannot make create fail; otherwise the first such shader gives nullopt.
std::optional<ScenePass> ScenePass::create(bool programsLater) {
  ScenePass pass;
  for (std::size_t i = 0; i < kMeshPrograms; ++i) {
    // The index holds the surface times two plus the flat flag: 5 is SURFACE 2 with FLAT 1,
    // cardboard on flat faces. The defines precede kMeshLighting because it tests SURFACE.
    // std::to_string writes floats with a decimal point, but the integer period needs the added
    // \".0\" to be a float in the shader.
    const std::string common = "#define SURFACE " + std::to_string(i / 2) + "\n#define FLAT " + std::to_string(i % 2) +
                               "\n#define FIBRE_PERIOD " + std::to_string(kFibrePeriod) + ".0\n#define TILE_SIDE " +
                               std::to_string(kTileSide) + "\n#define TAG_PITCH " + std::to_string(kTagPitch) + "\n" +
                               kMeshLighting;
    // The samplers' units do not change from frame to frame, so they are handed over as a set-up
    // step for a program that may not exist yet.
    pass.programs_.emplace_back("mesh", common + kMeshVertex, common + kMeshFragment, [](const Program& program) {
      glUniform1i(program.uniform("u_labels"), 2);
      glUniform1i(program.uniform("u_fibres"), kFibreUnit);
    });
  }
  pass.programs_.emplace_back("shadow", kShadowVertex, kShadowFragment);
  pass.programs_.emplace_back("particle", kParticleVertex, kParticleFragment,
                              [](const Program& program) { glUniform1i(program.uniform("u_sprites"), 0); });
  if (!programsLater)
    for (LazyProgram& program : pass.programs_)
      if (!program.build()) return std::nullopt;
  pass.fibres_ = makeFibreTexture();
  pass.setUpMeshes();
  pass.setUpQuads();
  // Otherwise a later bind of an index buffer would change the last vertex array set up here.
  glBindVertexArray(0);
  return pass;
}

// meshes_ runs kind by kind with the details of each kind side by side, so an entry's index is
// kind * kMeshDetailCount + detail; prepare looks meshes up by the same formula. The opaque and
// the see-through batch share vertices and indices but have their own vertex array and instance
// buffer, so both lists can be uploaded before either is drawn.
void ScenePass::setUpMeshes() {
  for (std::size_t i = 0; i < meshes_.size(); ++i) {
    Mesh& mesh = meshes_[i];
    mesh.kind = static_cast<MeshKind>(i / kMeshDetailCount);
    const MeshData data = buildMesh(mesh.kind, static_cast<MeshDetail>(i % kMeshDetailCount));
    // Asked of the built mesh, not of its kind, because it depends on the detail. It decides both
    // u_rounded and, for rounded boxes, the choice of the flat program.
    mesh.roundedCorners = data.roundedCorners;
    // A rounded box at its coarsest is a plain box.
    mesh.flatFaces = mesh.kind == MeshKind::Box || mesh.kind == MeshKind::Plane || (mesh.kind == MeshKind::RoundedBox && !mesh.roundedCorners);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    for (Batch* batch : {&mesh.opaque, &mesh.translucent}) {
      // The vertex array comes first: it records the index buffer bound while it is current.
      glBindVertexArray(batch->vertexArray.id());
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices.id());
      // Both vertex arrays refer to one index buffer, so its data goes up only with the first.
      if (batch == &mesh.opaque)
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
      glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices.id());
      floatAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position), false);
      floatAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal), false);
      floatAttribute(2, 3, sizeof(MeshVertex), offsetof(MeshVertex, uv), false);
      glBindBuffer(GL_ARRAY_BUFFER, batch->instances.id());
      // Records the layout only, as the instance buffer is still empty; drawMeshes sets these
      // pointers again for every run.
      instanceAttributes(3, 7, sizeof(Instance));
    }
  }
}

void ScenePass::setUpQuads() {
  // Ordered for a triangle strip: bottom left, bottom right, top left, top right. Shadows and
  // particles share these corners.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quad_.id());
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  const auto layout = [&](Batch& batch, int instanceVectors, std::size_t stride) {
    glBindVertexArray(batch.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, quad_.id());
    floatAttribute(0, 2, 2 * sizeof(float), 0, false);
    glBindBuffer(GL_ARRAY_BUFFER, batch.instances.id());
    instanceAttributes(1, instanceVectors, stride);
  };
  // The counts are the vec4s in one instance and must agree with the shader's inputs: two for a
  // shadow (locations 1 and 2), four for a particle (1 to 4).
  layout(shadows_, 2, sizeof(Shadow));
  layout(particles_, 4, sizeof(Particle));
}

// Call once a frame before draw. A null `within` takes in every mesh; otherwise only those the
// filter says are reached.
void ScenePass::prepare(const DrawList& list, int targetHeight, LabelAtlas& labels, const PartFilter* within) {
  uploaded_ = false;
  for (Mesh& mesh : meshes_) {
    // clear keeps the vectors' memory, so later frames of a like size need no new allocation.
    mesh.opaqueData.clear();
    mesh.translucentData.clear();
  }
  shadowData_.clear();
  const glm::vec3 light = lightDirection(list.light);
  for (const MeshDraw& draw : list.meshes) {
    const auto kind = static_cast<std::size_t>(draw.kind);
    // A kind outside the range would index past meshes_. A mesh dropped here also casts no shadow
    // and asks for no label cell.
    if (kind >= static_cast<std::size_t>(kMeshKindCount) || (within && !within->reaches(draw))) continue;
    Mesh& mesh = meshes_[kind * kMeshDetailCount + static_cast<std::size_t>(detailFor(draw, list.camera, targetHeight))];
    const bool label = draw.texture == SurfaceTexture::Label;
    const glm::vec2 cell = label ? labels.cellFor(draw.labelText) : glm::vec2(0.0f);
    // params.x is the surface, which the shader and the sorting below both use; y is the corner
    // radius, z and w the label's cell in the atlas. An alpha under 0.999 sends the instance to
    // the see-through list.
    const Instance instance{draw.model, draw.colour, draw.labelColour,
                            {static_cast<float>(draw.texture), draw.roundness, cell.x, cell.y}};
    (draw.colour.w < 0.999f ? mesh.translucentData : mesh.opaqueData).push_back(instance);

    // Opaque and see-through meshes alike may cast one; where blobShadow returns nothing, none is
    // added.
    if (const auto blob = blobShadow(draw, light))
      shadowData_.push_back({{blob->centre, blob->opacity}, {blob->axisA, blob->axisB}});
  }
  const glm::vec3 eye = list.camera.position;
  // Opaque ones by surface (one draw each), near ones first, so hidden fragments fail the depth
  // test early; see-through ones far ones first, whatever their surface.
  for (Mesh& mesh : meshes_) {
    // Squared distance from the eye to the instance's origin, the model matrix's fourth column;
    // the order is the same as with the root taken.
    const auto distance = [&](const Instance& i) {
      const glm::vec3 d = glm::vec3(i.model[3]) - eye;
      return glm::dot(d, d);
    };
    std::sort(mesh.opaqueData.begin(), mesh.opaqueData.end(), [&](const Instance& a, const Instance& b) {
      // Grouping by surface comes before distance because drawMeshes makes one draw of each run of
      // neighbours with equal params.x. The values are casts of an enum, so comparing the floats
      // exactly is sound.
      if (a.params.x != b.params.x) return a.params.x < b.params.x;
      return distance(a) < distance(b);
    });
    std::sort(mesh.translucentData.begin(), mesh.translucentData.end(),
              [&](const Instance& a, const Instance& b) { return distance(a) > distance(b); });
  }
}

// Counts on draw having uploaded the instances and set the blend and depth state and the frame's
// uniforms; only what differs from mesh to mesh is set here.
void ScenePass::drawMeshes(bool translucent, bool flushEachKind, RenderStats& stats) {
  for (Mesh& mesh : meshes_) {
    const std::vector<Instance>& data = translucent ? mesh.translucentData : mesh.opaqueData;
    if (data.empty()) continue;
    const Batch& batch = translucent ? mesh.translucent : mesh.opaque;
    const MeshKind kind = mesh.kind;
    const bool round = kind == MeshKind::Cylinder || kind == MeshKind::Sphere || kind == MeshKind::Cone;
    glBindVertexArray(batch.vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, batch.instances.id());  // the runs' attributes start within it
    // One draw per run of instances with the same surface, each with that surface's program.
    for (std::size_t first = 0; first < data.size();) {
      const float surface = data[first].params.x;
      // Surfaces 0, 0, 2, 2, 2 make two draws, of instances 0 to 1 and 2 to 4. The see-through
      // list is sorted by distance alone, so a surface can come back there: 1, 2, 1 makes three.
      std::size_t end = first + 1;
      while (end < data.size() && data[end].params.x == surface) ++end;
      const Program* program = meshProgram(surface, mesh.flatFaces).get();
      if (!program) {
        // Steps past the run before going on; without this the loop would never end.
        first = end;
        continue;
      }
      program->use();
      glUniform1i(program->uniform("u_rounded"), mesh.roundedCorners ? 1 : 0);
      // On a round mesh whose x scale is its diameter, half pi times that is half the way round,
      // so two labels fit about it. With a diameter of 1 each is about 1.57 wide and 0.79 high.
      glUniform1f(program->uniform("u_labelWrap"), round ? glm::half_pi<float>() : 1.0f);
      // GL 3.3 has no draw call that starts at a given instance, so the attribute pointers are
      // moved instead: a run from instance 2 on starts 224 bytes into the buffer.
      instanceAttributes(3, 7, sizeof(Instance), first * sizeof(Instance));
      // The index type must match the 16-bit indices that setUpMeshes uploads; nullptr is offset 0
      // in the vertex array's index buffer.
      glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(end - first));
      ++stats.drawCalls;
      first = end;
    }
    stats.meshInstances += static_cast<int>(data.size());
    stats.triangles += static_cast<int>(data.size()) * mesh.indexCount / 3;
    // A software rasteriser starts on what it has been given at a flush while this thread goes
    // on setting up the next kind's triangles; without it the two run one after the other.
    if (flushEachKind) glFlush();
  }
}

// Adding a half before the cast rounds to the nearest surface, and the clamp keeps the index
// within the mesh programs. The formula mirrors create's order: surface 2 on flat faces gives 5.
LazyProgram& ScenePass::meshProgram(float surface, bool flat) {
  const auto index = static_cast<std::size_t>(std::clamp(static_cast<int>(surface + 0.5f), 0, kSurfaceCount - 1));
  return programs_[index * 2 + (flat ? 1 : 0)];
}

void ScenePass::drawShadows(RenderStats& stats) {
  // uploadFrame skips empty lists, so the buffer may still hold an earlier frame's shadows; this
  // test keeps them from being drawn.
  if (shadowData_.empty()) return;
  glBindVertexArray(shadows_.vertexArray.id());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadowData_.size()));
  ++stats.drawCalls;
}

void ScenePass::uploadFrame(const DrawList& list, const SpriteAtlas& sprites) {
  for (Mesh& mesh : meshes_) {
    if (!mesh.opaqueData.empty()) upload(mesh.opaque.instances, mesh.opaqueData);
    if (!mesh.translucentData.empty()) upload(mesh.translucent.instances, mesh.translucentData);
  }
  if (!shadowData_.empty()) upload(shadows_.instances, shadowData_);
  // Cleared before the early return, so that a frame without particles does not draw the last
  // frame's.
  particleData_.clear();
  if (list.particles.empty()) return;
  order_.clear();
  for (std::size_t i = 0; i < list.particles.size(); ++i) {
    const glm::vec3 d = list.particles[i].position - list.camera.position;
    // The negated squared distance puts far ones first in an ascending sort: distances 3 and 1
    // become -9 and -1. At equal distance the index decides, which keeps the list's order.
    order_.push_back({-glm::dot(d, d), i});  // far ones first
  }
  std::sort(order_.begin(), order_.end());
  for (const auto& [depth, i] : order_) {
    const ParticleQuad& p = list.particles[i];
    // Stays zero when the particle names no sprite or the atlas has none of that name; the shader
    // then draws the soft dot.
    glm::vec4 uv{0.0f};
    if (!p.sprite.empty())
      if (const auto region = sprites.find(p.sprite)) uv = {region->uvMin, region->uvMax};
    // Only the first component of the last vec4 is read, as the angle in radians; the zeros fill
    // it up to the layout's stride.
    particleData_.push_back({{p.position, p.size}, p.colour, uv, {p.rotation, 0, 0, 0}});
  }
  upload(particles_.instances, particleData_);
}

void ScenePass::drawParticles(RenderStats& stats) {
  if (particleData_.empty()) return;
  glBindVertexArray(particles_.vertexArray.id());
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particleData_.size()));
  ++stats.drawCalls;
  stats.particles += static_cast<int>(particleData_.size());
}

// Call after prepare, with the target framebuffer and viewport set, the sprites bound to unit 0
// and the labels to unit 2. With `inParts` the flush after each mesh is left out.
void ScenePass::draw(const DrawList& list, const LabelAtlas& labels, const SpriteAtlas& sprites, RenderStats& stats,
                     bool inParts) {
  // Once a frame however many parts it is drawn in: a buffer the rasteriser has not finished
  // with is only written after waiting for it.
  if (!uploaded_) uploadFrame(list, sprites);
  uploaded_ = true;
  const glm::mat4 viewProjection = list.camera.projection * list.camera.view;
  const glm::vec3 eye = list.camera.position;
  // Set in full rather than assumed, since other passes, such as ResolvePass, leave depth testing
  // and culling off.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  glActiveTexture(GL_TEXTURE0 + kFibreUnit);
  glBindTexture(GL_TEXTURE_2D, fibres_.id());
  // Back to unit 0, so that later texture binds do not replace the fibres.
  glActiveTexture(GL_TEXTURE0);
  // The shader wants the direction towards the light, the reverse of lightDirection, and does not
  // normalize it.
  const glm::vec3 toLight = -lightDirection(list.light);
  const glm::vec2 cell = labels.cellSize();
  // Uniforms belong to a program, so every variant that is ready gets the frame's values, whether
  // or not this frame uses it.
  for (std::size_t i = 0; i < kMeshPrograms; ++i) {
    const Program* program = programs_[i].get();
    if (!program) continue;
    program->use();
    glUniformMatrix4fv(program->uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(program->uniform("u_cameraPosition"), 1, &eye[0]);
    glUniform3fv(program->uniform("u_toLight"), 1, &toLight[0]);
    glUniform3fv(program->uniform("u_lightColour"), 1, &list.light.colour[0]);
    glUniform3fv(program->uniform("u_ambient"), 1, &list.light.ambient[0]);
    glUniform2fv(program->uniform("u_labelCell"), 1, &cell[0]);
  }
  // Opaque meshes fill the depth buffer first, so the blended layers after them are hidden where
  // something solid stands in front.
  drawMeshes(false, !inParts, stats);

  // Blended layers: premultiplied colour, depth tested but not written.
  glEnable(GL_BLEND);
  // With this blend a shadow of alpha 0.4 leaves 0.6 of the colour below it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  // A shadow spanned by axes along +x and +z winds so that its front faces down; culling would
  // drop it when seen from above.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the shadows towards the viewer in depth, so they win over the floor they
  // lie on instead of flickering against it.
  glPolygonOffset(-1.0f, -4.0f);
  if (const Program* shadow = shadowProgram().get()) {
    shadow->use();
    glUniformMatrix4fv(shadow->uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    drawShadows(stats);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);

  // Culling keeps the back faces of a see-through mesh from blending in as a second layer.
  glEnable(GL_CULL_FACE);
  drawMeshes(true, !inParts, stats);
  glDisable(GL_CULL_FACE);

  if (const Program* particle = particleProgram().get()) {
    particle->use();
    const glm::mat4& view = list.camera.view;
    // The first two rows of the view matrix are the camera's right and up in world space; glm
    // indexes by column first, so a row is gathered across columns. An unturned camera gives (1,
    // 0, 0) and (0, 1, 0).
    const glm::vec3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
    glUniformMatrix4fv(particle->uniform("u_viewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(particle->uniform("u_right"), 1, &right[0]);
    glUniform3fv(particle->uniform("u_up"), 1, &up[0]);
    drawParticles(stats);
  }

  // glClear obeys the depth mask, so with it left off the next clear of the depth buffer would do
  // nothing. Blending stays on.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::gl

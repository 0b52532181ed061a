#pragma once
// One frame as plain data: what the scene and the UI hand to a renderer.
// Filled by whoever walks the scene; read by a Renderer. No behaviour lives here.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

using Colour = glm::vec4;  // straight (not premultiplied) RGBA, 0..1

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  Colour clearColour{0.55f, 0.75f, 0.92f, 1.0f};
  friend bool operator==(const CameraView&, const CameraView&) = default;
};

struct Lighting {
  glm::vec3 direction{-0.35f, -1.0f, -0.45f};  // the way the light travels, world space
  glm::vec3 colour{1.0f, 0.97f, 0.9f};
  glm::vec3 ambient{0.42f, 0.45f, 0.52f};
  friend bool operator==(const Lighting&, const Lighting&) = default;
};

// Unit-sized shapes centred on the origin; the model matrix gives size, pose and place.
// Box, rounded box: 1×1×1. Cylinder, cone: radius 0.5, height 1 along y (cone apex at +y).
// Sphere: radius 0.5. Plane: 1×1 in x/z at y = 0, facing +y.
enum class MeshKind : std::uint8_t { Box, RoundedBox, Cylinder, Sphere, Plane, Cone };
inline constexpr int kMeshKindCount = 6;

// Label: a picture with a text, painted by the game (label_painter.h), around the surface.
// Tiles: square floor tiles laid on the world's x/z grid, every other one a shade darker, with
// grout between them. PriceTags: a shelf's strip of price tags, one every half metre along the
// face from its left edge, on the mesh's colour.
enum class SurfaceTexture : std::uint8_t { None, Label, Cardboard, Tiles, PriceTags };

struct MeshDraw {
  MeshKind kind = MeshKind::Box;
  glm::mat4 model{1.0f};
  Colour colour{1.0f};
  SurfaceTexture texture = SurfaceTexture::None;
  std::string labelText;           // Label: the text printed on the label
  Colour labelColour{1.0f};        // Label: the label band's colour
  float roundness = 0.1f;          // RoundedBox: corner radius in world units, clamped to half the thinnest side
  bool castsShadow = true;         // a soft blob on the level plane y = shadowFloor
  float shadowFloor = 0.0f;        // world height of what the blob lies on: the floor, a shelf's board
  friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

struct ParticleQuad {
  glm::vec3 position{0.0f};
  float size = 0.1f;  // world units, edge length
  Colour colour{1.0f};
  float rotation = 0.0f;  // radians, about the view axis
  std::string sprite;     // empty: a soft round dot
  friend bool operator==(const ParticleQuad&, const ParticleQuad&) = default;
};

// Screen rectangles are in pixels of the render target, origin at the bottom-left, y up.
struct ScreenRect {
  glm::vec2 position{0.0f};  // bottom-left corner
  glm::vec2 size{0.0f};
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct UiImage {
  ScreenRect rect;
  Colour colour{1.0f};
  float cornerRadius = 0.0f;  // pixels
  std::string sprite;         // empty: a plain coloured (rounded) rectangle
  // Pixels over which a plain rectangle's edge fades out, centred on its outline (a drop
  // shadow is a dark rectangle with a wide soft edge); below one pixel: a crisp edge.
  float softness = 0.0f;
  std::optional<Colour> topColour;  // set: a vertical gradient from `colour` at the bottom
  friend bool operator==(const UiImage&, const UiImage&) = default;
};

enum class HAlign : std::uint8_t { Left, Center, Right };
enum class VAlign : std::uint8_t { Top, Middle, Bottom };

struct UiText {
  ScreenRect rect;
  std::string text;  // rich text: colour, bold, size and sprite tags
  float fontSize = 32.0f;  // pixels
  Colour colour{1.0f};
  HAlign hAlign = HAlign::Center;
  VAlign vAlign = VAlign::Middle;
  bool bold = false;
  bool wrap = true;  // break lines at spaces to stay within the rect's width
  bool rich = true;  // tags are markup; off: shown as written
  float minFontSize = 0.0f;  // above 0: shrinks to fit its rect, down to this size (pixels)
  std::uint64_t widget = 0;  // names the text widget to the renderer's layout cache; 0: none
  friend bool operator==(const UiText&, const UiText&) = default;
};

using UiItem = std::variant<UiImage, UiText>;

struct DrawList {
  CameraView camera;
  Lighting light;
  std::vector<MeshDraw> meshes;
  std::vector<ParticleQuad> particles;
  std::vector<UiItem> ui;  // back to front

  void clear() {
    meshes.clear();
    particles.clear();
    ui.clear();
  }
  // The same picture: every field equal (the frame loop keeps a drawn frame that would not change).
  friend bool operator==(const DrawList&, const DrawList&) = default;
};

}  // namespace engine

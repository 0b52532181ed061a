#pragma once
// The UI over the scene: every image, sprite and glyph of the frame goes into one dynamic vertex
// buffer and out in the draw list's order, one draw per run of quads of the same mode.
#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/desktop/gl_objects.h"
#include "engine/backends/desktop/gl_program.h"
#include "engine/render/changed_area.h"
#include "engine/render/draw_list.h"
#include "engine/render/font_atlas.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_layout_cache.h"

namespace engine::gl {

class UiPass {
 public:
  // As ScenePass::create: `programsLater` leaves the programs to buildAhead() or the first draw.
  static std::optional<UiPass> create(bool programsLater = false);
  // Builds one program not built yet; false when there is none left.
  bool buildAhead() { return buildNext(programs_); }

  // Lays out the frame's UI into quads, on the CPU alone: it can run while the scene is rasterised.
  // With `within`, only the quads that reach its parts.
  void prepare(const DrawList& list, const FontAtlas& font, const SpriteAtlas& sprites,
               const PartFilter* within = nullptr);
  // Draws what prepare laid out. Textures are bound by the caller: unit 0 sprites, unit 1 font.
  void draw(int width, int height, RenderStats& stats);

 private:
  enum class Mode : int { Solid = 0, Sprite = 1, Glyph = 2 };
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec2 local;     // from the rectangle's centre, pixels
    glm::vec2 halfSize;  // of the rectangle, pixels
    float radius;
    float mode;
    float softness;  // pixels of faded edge
    std::uint8_t colour[4];
  };
  struct Quad {
    glm::vec2 min, max;
    glm::vec2 uvTopLeft{0.0f}, uvBottomRight{0.0f};
    Colour bottom{1.0f}, top{1.0f};  // the colours of its lower and upper edges
    float radius = 0.0f;
    float softness = 0.0f;
  };

  UiPass() = default;
  void addQuad(const Quad& quad, Mode mode, const PartFilter* within);
  void addImage(const UiImage& image, const SpriteAtlas& sprites, const PartFilter* within);
  void addText(const UiText& text, const FontAtlas& font, const SpriteAtlas& sprites, const PartFilter* within);

  static constexpr int kModeCount = 3;
  struct Run {  // consecutive quads drawn with one mode's program
    Mode mode;
    std::size_t quads;
  };

  std::vector<LazyProgram> programs_;  // by mode
  Object vertexArray_{ObjectKind::VertexArray};
  Object vertices_{ObjectKind::Buffer};
  Object indices_{ObjectKind::Buffer};
  std::size_t indexCapacity_ = 0;  // quads the index buffer covers
  std::vector<Vertex> data_;
  std::vector<Run> runs_;
  bool uploaded_ = false;  // data_ is in vertices_
  TextLayoutCache texts_;  // a text is laid out again only when it changes
  std::set<std::string, std::less<>> unknownSprites_;  // each reported once
};

}  // namespace engine::gl

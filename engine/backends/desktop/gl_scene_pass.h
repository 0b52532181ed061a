#pragma once
// The 3D part of a frame: instanced meshes (one draw per mesh kind, detail and surface texture; each mesh at the
// coarsest detail that looks the same at its size on screen), soft blob shadows on the floor plane, see-through
// meshes, and camera-facing particles.
#include <array>
#include <optional>
#include <vector>

#include "engine/backends/desktop/gl_label_atlas.h"
#include "engine/backends/desktop/gl_objects.h"
#include "engine/backends/desktop/gl_program.h"
#include "engine/render/changed_area.h"
#include "engine/render/draw_list.h"
#include "engine/render/meshes.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"

namespace engine::gl {

class ScenePass {
 public:
  // nullopt when a shader does not build (the log says why). `programsLater`: the shader
  // programs are built by buildAhead() or, at the latest, at the first draw; one that does not
  // build then is logged and what it would draw is left out.
  static std::optional<ScenePass> create(bool programsLater = false);
  // Builds one program not built yet; false when there is none left.
  bool buildAhead() { return buildNext(programs_); }

  // Sorts the frame's meshes into batches for a target `targetHeight` pixels high and paints any
  // new labels (which rebinds textures). With `within`, only the meshes that reach its parts.
  void prepare(const DrawList& list, int targetHeight, LabelAtlas& labels, const PartFilter* within = nullptr);
  // Textures are bound by the caller: unit 0 sprites, unit 2 labels. `inParts`: drawn clipped to
  // a small part of the target, where handing the rasteriser each kind on its own costs more
  // (every hand-over wakes all its threads) than it saves.
  void draw(const DrawList& list, const LabelAtlas& labels, const SpriteAtlas& sprites, RenderStats& stats,
            bool inParts);

 private:
  struct Instance {  // the vertex stage's per-instance attributes
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 labelColour;
    glm::vec4 params;  // texture kind, corner radius, label cell origin (u, v)
  };
  struct Batch {  // a vertex array reading a shape's vertices and its own instance buffer
    Object vertexArray{ObjectKind::VertexArray};
    Object instances{ObjectKind::Buffer};
  };
  struct Mesh {  // one shape at one detail
    MeshKind kind = MeshKind::Box;
    bool roundedCorners = false;
    bool flatFaces = false;  // one normal per face
    Object vertices{ObjectKind::Buffer};
    Object indices{ObjectKind::Buffer};
    GLsizei indexCount = 0;
    Batch opaque, translucent;
    std::vector<Instance> opaqueData, translucentData;
  };
  struct Shadow {
    glm::vec4 centre;  // xyz, opacity
    glm::vec4 axes;    // two half axes on the floor (x, z each)
  };
  struct Particle {
    glm::vec4 positionSize;
    glm::vec4 colour;
    glm::vec4 uv;  // sprite region (min, max); zero size: a soft dot
    glm::vec4 rotation;
  };

  ScenePass() = default;
  void setUpMeshes();
  void setUpQuads();
  void drawMeshes(bool translucent, bool flushEachKind, RenderStats& stats);
  void drawShadows(RenderStats& stats);
  void uploadFrame(const DrawList& list, const SpriteAtlas& sprites);  // the frame's instances and particles
  void drawParticles(RenderStats& stats);

  static constexpr int kSurfaceCount = 5;  // SurfaceTexture's values
  static constexpr std::size_t kMeshPrograms = kSurfaceCount * 2;
  // The program for an instance's params.x, on a mesh with flat faces or curved ones.
  LazyProgram& meshProgram(float surface, bool flat);
  LazyProgram& shadowProgram() { return programs_[kMeshPrograms]; }
  LazyProgram& particleProgram() { return programs_[kMeshPrograms + 1]; }

  // The mesh programs by surface, then flat; then the shadows' and the particles'.
  std::vector<LazyProgram> programs_;
  std::array<Mesh, kMeshKindCount * kMeshDetailCount> meshes_;  // by kind, then detail
  Object quad_{ObjectKind::Buffer};  // a unit quad shared by shadows and particles
  Object fibres_;                    // the cardboard's noise, on its own texture unit
  Batch shadows_, particles_;
  std::vector<Shadow> shadowData_;
  std::vector<Particle> particleData_;
  bool uploaded_ = false;  // this frame's instances are in their buffers
  std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace engine::gl

#pragma once
// A primitive mesh drawn at its object: the object's world transform places it, so the
// object's scale is the mesh's size (the unit shapes are described in draw_list.h). The
// scene drawer lists the mesh renderers that are shown; this component only describes.
// The first one shown installs the scene drawer.
#include <string>

#include "engine/component.h"
#include "engine/render/draw_list.h"

namespace engine {

class MeshRenderer final : public Cloneable<MeshRenderer> {
 public:
  MeshKind kind = MeshKind::Box;
  Colour colour{1.f};
  SurfaceTexture texture = SurfaceTexture::None;
  std::string labelText;     // Label: the text printed on the label
  Colour labelColour{1.f};   // Label: the label band's colour
  float roundness = 0.1f;    // RoundedBox: corner radius in world units
  bool castsShadow = true;
  float shadowFloor = 0.f;  // world height of the surface its blob lies on

  // Writes this mesh into `draw`, reusing its storage.
  void describe(MeshDraw& draw) const;

  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class SceneDrawer;
  // Where the scene drawer lists this mesh, plus one; 0 when not listed. A copy may carry its
  // original's: the drawer checks the entry before trusting it.
  size_t drawSlot_ = 0;
};

}  // namespace engine

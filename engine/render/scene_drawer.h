#pragma once
// Turns the live scene into the frame's draw list, late in every frame (order
// kSceneDrawOrder): the main camera's view, every shown mesh renderer, and the UI of every
// shown canvas, back to front in hierarchy order. It clears the list first, so the systems
// that add to it (effects) come after it. A run that draws nothing (headless) turns the
// filling off: there is then no frame list at all, and effects add nothing either.
//
// The list's vectors and strings are reused from frame to frame: in a steady scene a frame
// allocates nothing.
#include <vector>

#include "engine/object.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_draw_list.h"
#include "engine/service.h"

namespace engine {

class Component;
class Engine;
class MeshRenderer;
class SceneObject;

namespace ui {
class Rect;
}

class SceneDrawer final : public System {
 public:
  explicit SceneDrawer(Engine& engine);

  Colour clearColour = CameraView{}.clearColour;
  bool fillsFrames = true;  // off: onAfterFrame leaves the frame's list alone (fill() still works)
  // From above, over the viewer's left shoulder: cameras here mostly look along +z.
  Lighting light = {.direction = {-0.35f, -1.0f, 0.45f}};

  int order() const override { return kSceneDrawOrder; }
  void onAfterFrame() override;
  // Fills `list` as a frame would; onAfterFrame fills the frame's own list.
  void fill(DrawList& list);

  // --- called by mesh renderers as they are shown and hidden ---
  void add(MeshRenderer& mesh);
  void remove(MeshRenderer& mesh);
  size_t meshCount() const { return meshes_.size() - holes_; }

 private:
  void fillCamera(CameraView& view) const;
  void fillMeshes(std::vector<MeshDraw>& out);
  // The control (button, toggle, slider) whose state a widget shows: its own or the nearest
  // one above it, up to its canvas.
  struct ControlLink {
    const SceneObject* object = nullptr;
    const Component* control = nullptr;
    bool interactable = true;
  };
  void fillUi(std::vector<UiItem>& out);
  ControlLink controlOver(const SceneObject& object);
  void addWidget(std::vector<UiItem>& out, size_t& used, const SceneObject& object, const ui::Rect& rect,
                 const ControlLink& control) const;

  Engine& engine_;
  // Shown ones, in the order they were shown. A hidden one leaves a hole, closed at the next
  // fill, so that showing and hiding stay constant time however many meshes a scene has.
  bool listed(const MeshRenderer& mesh) const;
  std::vector<Ref<MeshRenderer>> meshes_;
  size_t holes_ = 0;
  // The widgets from the canvas down to the one being drawn, each with its control, so that a
  // widget finds its control without walking up the tree (kept between frames: no allocation).
  std::vector<ControlLink> controlChain_;
};

}  // namespace engine

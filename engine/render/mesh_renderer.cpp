#include "engine/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

// The unit meshes are wound, and their labels printed, for a right-handed space; the world
// is left-handed. Mirroring each mesh along its own z axis (every unit shape is symmetric
// about z = 0) keeps its faces outwards and its label readable in the left-handed view.
const Mat4 kMirrorZ = glm::scale(Mat4(1.f), Vec3(1.f, 1.f, -1.f));

}  // namespace

void MeshRenderer::describe(MeshDraw& draw) const {
  draw.kind = kind;
  draw.model = transform().localToWorld() * kMirrorZ;
  draw.colour = colour;
  draw.texture = texture;
  draw.labelText = labelText;  // assignment keeps the string's storage from frame to frame
  draw.labelColour = labelColour;
  draw.roundness = roundness;
  draw.castsShadow = castsShadow;
  draw.shadowFloor = shadowFloor;
}

void MeshRenderer::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<SceneDrawer>().add(*this);
}

void MeshRenderer::onDeactivate() {
  if (Scene* scene = object().scene())
    if (auto* drawer = scene->engine().find<SceneDrawer>()) drawer->remove(*this);
}

}  // namespace engine

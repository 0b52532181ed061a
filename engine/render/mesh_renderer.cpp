#include "engine/render/mesh_renderer.h"

#include "engine/engine.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene_object.h"

namespace engine {

void MeshRenderer::describe(MeshDraw& draw) const {
  draw.kind = kind;
  draw.model = transform().localToWorld();
  draw.colour = colour;
  draw.texture = texture;
  draw.labelText = labelText;  // assignment keeps the string's storage from frame to frame
  draw.labelColour = labelColour;
  draw.roundness = roundness;
  draw.castsShadow = castsShadow;
}

void MeshRenderer::onEnable() {
  if (Scene* scene = object().scene()) scene->engine().service<SceneDrawer>().add(*this);
}

void MeshRenderer::onDisable() {
  if (Scene* scene = object().scene())
    if (auto* drawer = scene->engine().find<SceneDrawer>()) drawer->remove(*this);
}

}  // namespace engine

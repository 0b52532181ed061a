#pragma once
// Building blocks of the store's templates: a mesh part on a child object, a solid collider, a
// tagged trigger zone. Sizes are the objects' scales, since the engine's meshes are unit sized.
#include <string>

#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene_object.h"

struct Part {
  std::string name;
  engine::MeshKind kind = engine::MeshKind::Box;
  engine::Vec3 at{0.f};    // centre, in the parent's space
  engine::Vec3 size{1.f};  // the object's scale: the unit mesh's size
  engine::Colour colour{1.f};
  engine::SurfaceTexture texture = engine::SurfaceTexture::None;
  bool castsShadow = false;  // a blob under the part; thin parts would streak
};

engine::MeshRenderer& addPart(engine::SceneObject& parent, const Part& part);

// An empty child at `at`.
engine::SceneObject& addGroup(engine::SceneObject& parent, std::string name, engine::Vec3 at);

// A solid box, in the object's own units, centred at `centre`.
void addSolid(engine::SceneObject& o, engine::Vec3 size, engine::Vec3 centre = engine::Vec3(0.f));

// A child trigger zone of `size` centred at `at`, tagged `tag`.
engine::SceneObject& addZone(engine::SceneObject& parent, const std::string& tag, engine::Vec3 at, engine::Vec3 size);

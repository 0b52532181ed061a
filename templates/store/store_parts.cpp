/*
 * Creates the objects the store's templates are made of, each as a child of the given parent, and
 * returns references so that callers can add to them.
 */
#include "templates/store/store_parts.h"

#include "engine/physics/collider.h"

engine::MeshRenderer& addPart(engine::SceneObject& parent, const Part& part) {
  engine::SceneObject& o = parent.createChild(part.name);
  o.transform().setLocalPosition(part.at);
  o.transform().setLocalScale(part.size);
  auto& mesh = o.add<engine::MeshRenderer>();
  mesh.kind = part.kind;
  mesh.colour = part.colour;
  mesh.texture = part.texture;
  mesh.castsShadow = part.castsShadow;
  mesh.roundness = 0.02f;
  return mesh;
}

engine::SceneObject& addGroup(engine::SceneObject& parent, std::string name, engine::Vec3 at) {
  engine::SceneObject& o = parent.createChild(std::move(name));
  o.transform().setLocalPosition(at);
  return o;
}

// The object's scale applies to the collider too, so on a part a size of 1 covers exactly the
// part's box.
void addSolid(engine::SceneObject& o, engine::Vec3 size, engine::Vec3 centre) {
  auto& c = o.add<engine::BoxCollider>();
  c.setSize(size);
  c.setCenter(centre);
}

engine::SceneObject& addZone(engine::SceneObject& parent, const std::string& tag, engine::Vec3 at, engine::Vec3 size) {
  // The zone's group keeps its scale unset, so the size goes on the collider, not on the
  // transform.
  engine::SceneObject& zone = addGroup(parent, tag + "Zone", at);
  zone.setTag(tag);
  auto& c = zone.add<engine::BoxCollider>();
  c.setSize(size);
  c.setTrigger(true);
  return zone;
}

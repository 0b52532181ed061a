#include "templates/store/store_product.h"

#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics_body.h"
#include "engine/render/mesh_renderer.h"
#include "gameplay/item.h"
#include "gameplay/pick_hop.h"
#include "templates/products/product_looks.h"
#include "templates/products/product_model.h"

namespace {

constexpr float kHeadroom = 0.06f;    // free height kept above a product, so it reads as taken out
constexpr float kScaleStep = 0.05f;   // enlargements tried, from the largest down
constexpr float kProductMass = 0.4f;  // kg; light enough to settle quickly in the box

void addCollider(engine::SceneObject& o, engine::MeshKind kind) {
  switch (kind) {
    case engine::MeshKind::Cylinder:
      o.add<engine::CylinderCollider>();
      break;
    case engine::MeshKind::Sphere:
      o.add<engine::SphereCollider>();
      break;
    default:
      o.add<engine::BoxCollider>();
      break;
  }
}

}  // namespace

float shelfScale(const StoreLayout& layout, const Shelf& shelf, std::size_t row, const Product& product) {
  const glm::vec3 size = product.look.size;
  for (float scale = kShowcaseScale; scale > 1.f; scale -= kScaleStep) {
    const SlotFit fit = FitInSlot(layout, shelf, row, size * scale);
    if (fit.capacity() >= product.units && size.y * scale + kHeadroom <= fit.clearance) return scale;
  }
  return 1.f;
}

void dressProduct(engine::SceneObject& o, const Product& product, float scale) {
  const ProductMesh look = productMesh(product);
  const glm::vec3 size = look.size * scale;
  o.transform().setLocalScale(size);
  const float smallest = std::min({size.x, size.y, size.z});
  int n = 0;
  for (const ProductPart& part : productParts(look)) {
    engine::SceneObject& piece = o.createChild(n++ == 0 ? "Body" : "Part" + std::to_string(n - 1));
    piece.transform().setLocalPosition(part.centre);
    piece.transform().setLocalAngles(part.angles);
    piece.transform().setLocalScale(part.size);
    auto& mesh = piece.add<engine::MeshRenderer>();
    mesh.kind = part.kind;
    mesh.colour = part.colour;
    mesh.texture = part.labelled ? look.texture : engine::SurfaceTexture::None;
    mesh.labelText = part.labelled ? look.label : std::string();
    mesh.labelColour = look.labelColour;
    mesh.roundness = part.roundness * smallest;
    mesh.castsShadow = false;  // the boards would catch the floor's blobs
  }
}

engine::SceneObject& addShelfProduct(engine::SceneObject& parent, const Product& product, float scale,
                                     engine::Vec3 foot) {
  engine::SceneObject& o = parent.createChild(product.name);
  dressProduct(o, product, scale);
  // A soft blob on its board under the product's main part (the first); picking it ends the blob.
  if (auto* body = o.children().empty() ? nullptr : o.child(0).get<engine::MeshRenderer>()) {
    body->castsShadow = true;
    body->shadowFloor = foot.y;
  }
  addCollider(o, productMesh(product).kind);
  o.transform().setPosition(foot + engine::Vec3(0.f, product.look.size.y * scale * 0.5f, 0.f));
  o.transform().setLocalAngles({0.f, 180.f, 0.f});  // labels read the right way round from the aisle
  auto& body = o.add<engine::PhysicsBody>();
  body.setKinematic(true);  // still on the shelf until a press picks it
  body.setMass(kProductMass);
  o.add<Item>().itemID = product.itemID;
  o.add<PickHop>();  // after the Item: it sees the pick the press made
  return o;
}

void buildShowcaseProduct(engine::SceneObject& root, const Product& product, float showcaseSide) {
  const glm::vec3 size = product.look.size;
  const float longest = std::max({size.x, size.y, size.z, 0.001f});
  root.setName(product.name);
  dressProduct(root, product, showcaseSide / longest);
  root.transform().setLocalAngles({0.f, -18.f, 0.f});
}

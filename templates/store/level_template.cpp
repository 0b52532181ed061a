/*
 * Assembles a level from the store's layout and catalogue. The LevelController goes onto the root
 * first, and the cart, the packing box and the drop shadow are handed to it as they are built.
 */
#include "templates/store/level_template.h"

#include "engine/log.h"
#include "gameplay/drop_shadow.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "templates/store/cart_models.h"
#include "templates/store/packing_box.h"
#include "templates/store/shelf_unit.h"
#include "templates/store/store_palette.h"
#include "templates/store/store_parts.h"
#include "templates/store/store_room.h"

void buildLevelTemplate(engine::SceneObject& root, const StoreContent& content) {
  const StoreLayout& layout = content.layout;
  root.setName("Stage1");
  auto& level = root.add<LevelController>();
  addStoreRoom(root, layout);

  engine::SceneObject& shelves = addGroup(root, "Shelves", engine::Vec3(0.f));
  for (const View& view : layout.views) addShelfUnit(shelves, layout, view, content.catalogue);

  engine::SceneObject& cart = root.createChild("Cart");
  buildCartModel(cart, layout.cart, cartStyles().front());
  // A missing box view is only logged: the build carries on and still asks the layout for the
  // cart's pose at rest.
  if (!layout.Find(0)) engine::Log::error("store: the layout has no box view (camID 0) to place the cart at");
  const Pose rest = layout.CartAtRest();  // in the menu's aisle until the order moves it
  cart.transform().setPosition(rest.position);
  cart.transform().setLocalAngles(rest.rotation);
  level.cart = cart;
  level.closeBox = addPackingBox(root, layout.box, Item::kDragHeight);

  engine::SceneObject& shadow = root.createChild("DropShadow");
  level.dropShadow = shadow.add<DropShadow>();
  // Only the flat disc starts hidden; the object that holds the DropShadow component stays active.
  addPart(shadow, {"Disc", engine::MeshKind::Cylinder, engine::Vec3(0.f), engine::Vec3(0.1f, 0.002f, 0.1f), store_palette::kHeldShadow})
      .object()
      .setActive(false);
}

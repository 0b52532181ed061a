/*
 * Assembles one playable level under a single root: room, stocked shelves, cart and packing box.
 * The LevelController is added first and is given the cart and the box's closing animation once
 * they exist.
 */
#include "templates/store/level_template.h"

#include "engine/log.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "templates/store/cart_models.h"
#include "templates/store/packing_box.h"
#include "templates/store/shelf_unit.h"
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
  if (const View* boxView = layout.Find(0)) {
    cart.transform().setPosition(boxView->cart.position);
    cart.transform().setLocalAngles(boxView->cart.rotation);
  } else {
    // Without that view the level is still built, with the cart left where createChild put it, so
    // this log line is the only sign.
    engine::Log::error("store: the layout has no box view (camID 0) to place the cart at");
  }
  level.cart = cart;
  level.closeBox = addPackingBox(root, layout.box, Item::kDragHeight);
}

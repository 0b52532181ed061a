#pragma once
// The level template, the supermarket an order is played in: a LevelController on its root; the
// room with its solid floor and the packing counter; the shelf unit of every view stocked with
// every product of the catalogue as an Item; the cart (model 0, at the box view's cart pose,
// where the cart of the previous order was left); and the packing box, whose player is the
// controller's closeBox.
#include "engine/scene_object.h"
#include "templates/store/store_content.h"

void buildLevelTemplate(engine::SceneObject& root, const StoreContent& content);

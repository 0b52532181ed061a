#pragma once
// A product of the catalogue as a scene object: its look from the catalogue as a mesh on the
// object itself (the object's scale is the product's size), a collider of the same shape and,
// on the shelves, a kinematic physics body and the Item that the player presses and drags.
#include <cstddef>

#include "data/catalogue.h"
#include "data/store_layout.h"
#include "engine/math.h"
#include "engine/scene_object.h"

// The largest enlargement, up to kShowcaseScale, at which `units` of the product still fit in
// their slot with room to spare above them; 1 (life size) when even that is too tight.
float shelfScale(const StoreLayout& layout, const Shelf& shelf, std::size_t row, const Product& product);

// Dresses `o` as the product at `scale` times its size.
void dressProduct(engine::SceneObject& o, const Product& product, float scale);

// A shelf product standing with its bottom at `foot` (world): dressed, with a collider of its
// shape, kinematic until picked, an Item.
engine::SceneObject& addShelfProduct(engine::SceneObject& parent, const Product& product, float scale,
                                     engine::Vec3 foot);

// The product template of the spawn points: the product alone, enlarged so that its longest
// side is `showcaseSide`, turned a little to show its depth; nothing to press.
void buildShowcaseProduct(engine::SceneObject& root, const Product& product, float showcaseSide);

#pragma once
// A shelf unit of one view, as the store layout places it, with a sign naming the view above it,
// stocked with the catalogue's products of that view: every unit of a product in its slot, as
// the layout's slot fitting places them.
#include "data/catalogue.h"
#include "data/store_layout.h"
#include "engine/scene_object.h"

// The unit under `parent`, named after the view; nothing when the view has no shelf.
void addShelfUnit(engine::SceneObject& parent, const StoreLayout& layout, const View& view, const Catalogue& catalogue);

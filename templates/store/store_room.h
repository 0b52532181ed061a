#pragma once
// The room around the shelves: a solid floor under everything the cameras see, the walls, and
// the packing counter the box stands on (solid, so that the box and what falls past it rest).
#include "data/store_layout.h"
#include "engine/scene_object.h"

void addStoreRoom(engine::SceneObject& parent, const StoreLayout& layout);

// Where the back wall's face stands (world z); what hangs on the wall goes just in front of it.
float backWallFront(const StoreLayout& layout);

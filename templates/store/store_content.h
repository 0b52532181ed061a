#pragma once
// What the store's templates are built from: the product catalogue and the store layout, as the
// asset store reads them ("Data/Catalogue", "Data/StoreLayout").
#include "data/catalogue.h"
#include "data/store_layout.h"

namespace engine {
class Assets;
}

struct StoreContent {
  Catalogue catalogue;
  StoreLayout layout;
};

// Empty parts, with an error in the log, for what cannot be read.
StoreContent storeContent(engine::Assets& assets);

// The layout alone; empty, with an error in the log, when it cannot be read.
StoreLayout layoutAsset(engine::Assets& assets);

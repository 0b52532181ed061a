/*
 * Reads the catalogue and the layout through the asset store and returns them together by value.
 */
#include "templates/store/store_content.h"

#include "data/json_asset.h"
#include "templates/products/product_looks.h"

StoreLayout layoutAsset(engine::Assets& assets) {
  return ReadJsonAsset<StoreLayout>(assets, "Data/StoreLayout", "store", "layout");
}

StoreContent storeContent(engine::Assets& assets) { return {catalogueAsset(assets), layoutAsset(assets)}; }

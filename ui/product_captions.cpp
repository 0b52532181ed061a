/*
 * Looks products up in a catalogue that is loaded once per ProductCaptions object and kept for
 * later calls.
 */
#include "ui/product_captions.h"

#include "data/json_asset.h"
#include "engine/engine.h"

const Product* ProductCaptions::Find(int32_t itemID) {
  if (!catalogue_)
    catalogue_ = ReadJsonAsset<Catalogue>(engine::Engine::current().service<engine::Assets>(), "Data/Catalogue", "screens",
                                          "catalogue");
  return catalogue_->Find(itemID);
}

std::string ProductCaptions::Caption(int32_t itemID) {
  const Product* product = Find(itemID);
  if (!product) return {};
  // Packed goods without a brand fall back to their name, so a known product is not left blank for
  // want of a brand.
  return product->look.shape == "fruit" || product->brand.empty() ? product->name : product->brand;
}

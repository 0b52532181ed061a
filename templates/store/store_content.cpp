#include "templates/store/store_content.h"

#include "data/json_parser.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "templates/products/product_looks.h"

StoreLayout layoutAsset(engine::Assets& assets) {
  constexpr const char* kPath = "Data/StoreLayout";
  const std::optional<std::string> text = assets.text(kPath);
  if (!text) {
    engine::Log::error(std::string("store: the layout asset \"") + kPath + "\" is missing");
    return {};
  }
  JsonResult<StoreLayout> read = JsonParser::TryParse<StoreLayout>(*text);
  if (!read) {
    engine::Log::error(std::string("store: the layout asset \"") + kPath + "\" cannot be read: " + read.error.message);
    return {};
  }
  return std::move(*read.value);
}

StoreContent storeContent(engine::Assets& assets) { return {catalogueAsset(assets), layoutAsset(assets)}; }

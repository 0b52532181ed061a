/*
 * Registers the builders for the level, showcase products, carts and main scene under their asset
 * paths. The content is read once, here, and shared by the registered functions.
 */
#include "templates/store/store_templates.h"

#include <memory>

#include "core/const.h"
#include "engine/assets.h"
#include "templates/store/cart_models.h"
#include "templates/store/level_template.h"
#include "templates/store/main_scene.h"
#include "templates/store/store_content.h"
#include "templates/store/store_product.h"

void registerStoreTemplates(engine::Assets& assets) {
  const auto content = std::make_shared<const StoreContent>(storeContent(assets));
  assets.registerTemplate(Const::STAGE_PATH + "1", [content](engine::SceneObject& root) { buildLevelTemplate(root, *content); });
  // The reference to the product stays valid because the captured content owns the catalogue and
  // is const, so its list can't be reallocated.
  for (const Product& product : content->catalogue.products)
    assets.registerTemplate(Const::ITEM_PATH + std::to_string(product.itemID), [content, &product](engine::SceneObject& root) {
      buildShowcaseProduct(root, product, kShowcaseSide);
    });
  for (std::size_t i = 0; i < cartStyles().size(); ++i)
    assets.registerTemplate(kCartPath + std::to_string(i), [content, i](engine::SceneObject& root) {
      buildCartModel(root, content->layout.cart, cartStyles()[i]);
    });
  // The asset store is captured by reference, so it must outlive this template.
  assets.registerTemplate(kMainScenePath, [content, &assets](engine::SceneObject& root) {
    buildMainSceneTemplate(root, *content, assets);
  });
}

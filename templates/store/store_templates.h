#pragma once
// The store's templates, by asset path, built from the catalogue and the store layout read once:
//   Const::STAGE_PATH + "1"           the level template (level_template.h)
//   Const::ITEM_PATH + id             each catalogue product, for the spawn points
//   kCartPath + index                 the cart models, 0 to 5 (cart_models.h)
//   kMainScenePath                    the main scene (main_scene.h)
#include <string>

namespace engine {
class Assets;
}

inline constexpr const char* kCartPath = "Prefabs/Carts/Cart";

// How large a spawn point shows a product: its longest side, in metres.
inline constexpr float kShowcaseSide = 0.3f;

void registerStoreTemplates(engine::Assets& assets);

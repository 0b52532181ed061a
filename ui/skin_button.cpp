/*
 * Marks this button's skin as bought and saves the ownership list.
 */
#include "ui/skin_button.h"

#include <string>

#include "core/debug_log.h"
#include "gameplay/game_manager.h"

void SkinButton::UnlockSkin() {
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  // The negative test comes first because the cast would turn -1 into a huge index. With 4
  // entries, IDs 0 to 3 pass.
  if (skinID < 0 || size_t(skinID) >= game->skinBought.size()) {
    DebugLog::LogError("SkinButton: skin " + std::to_string(skinID) + " has no ownership entry (" +
                       std::to_string(game->skinBought.size()) + " skins)");
    return;
  }
  game->skinBought[size_t(skinID)] = true;
  game->SaveSkinBought();
}

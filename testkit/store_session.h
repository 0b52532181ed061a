#pragma once
// The store's game as the boot and the order board set it going, for tests and benchmarks that
// play on the real content: build the main scene first (templates/store/main_scene.h).
//   buildMainScene(engine);
//   if (bootStore(engine)) startOrder(*GameManager::Instance());
#include <vector>

#include "autoplay/scene_reading.h"
#include "data/stage_manager.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "gameplay/game_manager.h"
#include "gameplay/item.h"
#include "ui/ui_manager.h"

// Runs frames of 1/60 s until the screen manager's boot has shown the main menu and the first
// level load is done; false if that takes more than `frameLimit` frames or the boot failed.
inline bool bootStore(engine::Engine& engine, int frameLimit = 900) {
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game || !ui) return false;
  ui->Init();  // nothing when the boot has begun already
  for (int i = 0; i < frameLimit; ++i) {
    if (ui->BootFailed()) return false;
    if (ui->BootDone() && game->levelController) return true;
    engine.step(1.0 / 60);
  }
  return false;
}

// The order board's start of the current order: play on, the camera to the first line's shelf
// view at once, the gameplay screen. False when there is no order to start.
inline bool startOrder(GameManager& game) {
  const auto lines = game.Order().lines();
  if (lines.empty()) return false;
  game.IsGameplay(true);
  game.NextPos(lines.front().camID, true);
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::INGAME, 0);
  return true;
}

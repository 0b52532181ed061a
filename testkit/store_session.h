#pragma once
// The store's game as the boot and the order board set it going, for tests and benchmarks that
// play on the real content: build the main scene first (templates/store/main_scene.h).
//   buildMainScene(engine);
//   if (bootStore(engine)) startOrder(*GameManager::Instance());
#include "data/stage_manager.h"
#include "engine/engine.h"
#include "engine/routine.h"
#include "gameplay/game_manager.h"
#include "ui/ui_manager.h"

// What the boot does before the menu shows: the game driver's preload (which starts the first
// level load), the stage file, the products of the current order at the spawn points.
inline engine::Routine bootRoutine(engine::Ref<GameManager> game) {
  co_await game->Preload();
  if (engine::Ref<StageManager> stages = StageManager::Instance()) co_await stages->PreLoad();
  if (game) game->SpawnOrderItems();
}

// Runs the boot on the screen manager, as the game does, until it and the first level load are
// done, frames of 1/60 s; false if that takes more than `frameLimit` frames.
inline bool bootStore(engine::Engine& engine, int frameLimit = 600) {
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game || !ui) return false;
  const engine::RoutineHandle boot = ui->startRoutine(bootRoutine(game));
  for (int i = 0; i < frameLimit; ++i) {
    if (!boot.running() && game->levelController) return true;
    engine.step(1.0 / 60);
  }
  return false;
}

// The order board's start of the current order: play on, the camera to the first line's shelf
// view at once, the gameplay screen. False when there is no order to start.
inline bool startOrder(GameManager& game) {
  const auto lines = game.CurrentOrder();
  if (lines.empty()) return false;
  game.IsGameplay(true);
  game.NextPos(lines.front().camID, true);
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(UISTATE::INGAME, 0);
  return true;
}

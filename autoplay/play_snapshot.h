#pragma once
// What the game stands at between two steps of a player: the saved record's counters, the
// screen showing, the input blocker, and the size of the scene and the heap. The invariants
// of a long run compare one snapshot with the next.
#include <cstddef>
#include <cstdint>

#include "ui/ui_state.h"

namespace engine {
class Engine;
}

struct PlaySnapshot {
  // The saved record.
  int64_t money = 0;
  int64_t pendingReward = 0;  // coins owed by a coin flight still in the air
  int32_t totalSkin = 0;      // skins bought
  int32_t skinsOwned = 0;     // ownership entries set, skin 0 included
  int32_t skinUsed = 0;
  int32_t tutorCount = 0;  // orders won so far
  int32_t lastOrder = 0;
  int32_t level = 0;
  int32_t currLevel = 0;
  // The order in play and the day it belongs to.
  int32_t tempMoney = 0;   // the reward of the order being paid
  int32_t orderLines = 0;  // lines of the current order
  int32_t dayOrders = 0;   // orders of the current day
  int32_t stageDays = 0;   // days in the stage file
  // The screens.
  bool booted = false;
  UISTATE state = UISTATE::MENU;
  bool blockerUp = false;
  double gameTime = 0;
  // Size, on the settled menu only (0 elsewhere).
  size_t sceneObjects = 0;
  size_t cachedAssets = 0;  // assets the store keeps once loaded
  size_t heapBytes = 0;  // bytes the program holds on the heap now, less the log's memory of its lines
};

// The snapshot now; a game whose managers are missing reads as not booted.
PlaySnapshot readPlay(engine::Engine& engine);

// Bytes the program holds on the heap now (as the allocator in use counts them).
size_t heapInUse();
// About how many of them hold the log's in-memory lines.
size_t logSinkBytes();

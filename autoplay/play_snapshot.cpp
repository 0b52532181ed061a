#include "autoplay/play_snapshot.h"

#include <malloc.h>

#include <algorithm>

#include "data/stage_manager.h"
#include "engine/address_checker.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "gameplay/game_manager.h"
#include "ui/ui_manager.h"

#if ENGINE_ADDRESS_CHECKER
// The sanitizer runtime's own count (its header is not installed everywhere).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

size_t logSinkBytes() {
  const auto& entries = engine::Log::entries();
  size_t n = entries.capacity() * sizeof(engine::LogEntry);
  for (const engine::LogEntry& e : entries) n += e.text.capacity() + 1;
  return n;
}

size_t heapInUse() {
#if ENGINE_ADDRESS_CHECKER
  // The sanitizer's allocator takes every block; the C library's figures would not see them.
  return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
  const struct mallinfo info = mallinfo();  // the browser's C library has the older form only
  return size_t(info.uordblks) + size_t(info.hblkhd);
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

namespace {

size_t CountObjects(const engine::Scene& scene) {
  size_t n = 0;
  for (const auto& root : scene.roots())
    root->visit(true, [&n](const engine::SceneObject&) {
      ++n;
      return true;
    });
  return n;
}

}  // namespace

PlaySnapshot readPlay(engine::Engine& engine) {
  PlaySnapshot s;
  s.gameTime = engine.time().gameTime;
  engine::Ref<GameManager> game = GameManager::Instance();
  engine::Ref<UIManager> ui = UIManager::Instance();
  if (!game || !ui) return s;
  s.booted = ui->BootDone() && !ui->BootFailed();
  s.state = ui->currState;
  s.blockerUp = ui->raycast && ui->raycast->activeInScene();
  // The sizes are taken on the settled menu only, where a day starts: counting them costs.
  if (s.state == UISTATE::MENU && !s.blockerUp) {
    s.sceneObjects = CountObjects(engine.scene());
    if (const engine::Assets* assets = engine.find<engine::Assets>()) s.cachedAssets = assets->cachedCount();
    // The log keeps its latest lines in memory up to a bound: filling up to it is no growth.
    const size_t heap = heapInUse(), log = logSinkBytes();
    s.heapBytes = heap > log ? heap - log : 0;
  }
  s.money = game->Money();
  s.pendingReward = game->PendingReward();
  s.totalSkin = game->TotalSkin();
  s.skinsOwned = int32_t(std::count(game->skinBought.begin(), game->skinBought.end(), true));
  s.skinUsed = game->SkinUsed();
  s.tutorCount = game->TutorCount();
  s.lastOrder = game->LastOrder();
  s.level = game->Level();
  s.currLevel = game->CurrLevel();
  s.tempMoney = game->TempMoney();
  s.orderLines = int32_t(game->Order().lines().size());
  if (engine::Ref<StageManager> stage = StageManager::Instance()) {
    s.stageDays = int32_t(stage->data.orderData.size());
    for (int k = 0; k < kOrdersPerDay; ++k) s.dayOrders += OrderPresent(stage->data, s.level, k);
  }
  return s;
}

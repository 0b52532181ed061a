#include "gameplay/game_manager.h"

#include <cmath>

#include "core/chronos.h"
#include "core/const.h"
#include "core/debug_log.h"
#include "core/settings_store.h"
#include "data/prefs_ext.h"
#include "data/stage_manager.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/play_screens.h"
#include "gameplay/rules.h"
#include "gameplay/skin_preview.h"
#include "gameplay/spawn_item.h"
#include "services/ads_manager.h"

namespace {

constexpr int kFrameRate = 60;
constexpr float kMenuViewAngle = 40.f;  // horizontal, for the menu pose
constexpr double kWinScreenDelay = 2;
constexpr double kCountOrderDelay = 1;

void SaveSkins(const std::vector<bool>& skins, const std::string& prefix) {
  for (std::size_t i = 0; i < skins.size(); ++i) PrefsExt::SetBool(prefix + std::to_string(i), skins[i]);
}

// The present values stand for skins that have no stored entry.
void LoadSkins(std::vector<bool>& skins, const std::string& prefix) {
  for (std::size_t i = 0; i < skins.size(); ++i) skins[i] = PrefsExt::GetBool(prefix + std::to_string(i), skins[i]);
}

}  // namespace

float GameManager::CalcVertivalFOV(float hFOVInDeg, float aspectRatio) {
  return 2.f * std::atan(std::tan(hFOVInDeg * 0.017453292f * 0.5f) / aspectRatio) * 57.29578f;
}

namespace {

// The saved record keeps the player's switches: the foundation saves them through this.
void SaveSetting(Setting setting, bool on) {
  engine::Ref<GameManager> game = GameManager::Instance();  // empty only while the application shuts down
  if (!game) return;
  switch (setting) {
    case Setting::Sound: return game->Sound(on);
    case Setting::Music: return game->BGM(on);
    case Setting::Vibration: return game->Vibrate(on);
  }
}

[[maybe_unused]] const bool kSettingsSaved = (SettingsStore::SetSaver(&SaveSetting), true);

}  // namespace

void GameManager::onBegin() {
  if (cam) cam->viewAngle = CalcVertivalFOV(height, cam->aspect());
}

engine::Routine GameManager::Preload() {
  auto& screen = engine::Engine::current().service<engine::Screen>();
  screen.targetFrameRate = kFrameRate;
  screen.multiTouch = false;
  screen.keepAwake = true;

  LoadRecord(kCartSkins);
  SettleEarlierRun();
  skinBought.assign(kCartSkins, false);
  skinBought.front() = true;  // the cart the player starts with
  LoadSkinBought();
  startRoutine(LoadLevel(false));  // runs alongside the rest of the boot
  co_await engine::nextFixedStep();
}

engine::Routine GameManager::LoadLevel(bool /*next*/) {
  engine::Ref<GameManager> self(this);
  engine::Scene& scene = engine::currentScene();

  // 1. A fresh order, the camera on its menu pose, the old level scene going. An order packed
  // but still being finished (Home pressed before its win screen came) is the player's: it is
  // counted and paid here, without a win screen.
  if (IFinishGame.running()) stopRoutine(IFinishGame);
  if (orderToCount_) {
    SaveBatch batch;
    CountOrder();
    PayPendingReward();
  }
  IsGameplay(false);
  TempPhase(0);
  order_.Reset();
  TakeDropPointsOffCart();  // they outlive the level scene, hung on each new cart
  if (cam) {
    if (defaultCamPos) {
      auto& tweens = engine::tweens();
      tweens.move(cam->object(), defaultCamPos->transform().position(), 0);
      tweens.rotate(cam->object(), defaultCamPos->transform().worldAngles(), 0, engine::Turn::Fast);
    }
    cam->viewAngle = CalcVertivalFOV(kMenuViewAngle, cam->aspect());
  }
  if (levelController) {
    scene.destroy(levelController->object());
  } else {
    environment = scene.create("Environment");
  }
  ChooseDay();
  co_await engine::nextFixedStep();
  if (!self) co_return;

  // 2. The level scene, from the one level template every day uses.
  if (environment) scene.destroy(*environment);
  const std::string path = Const::STAGE_PATH + "1";
  DebugLog::LogWarning(path);
  auto level = engine::Engine::current().service<engine::Assets>().load<engine::Template>(path);
  if (level && level->root) {
    environment = scene.createInstance(*level->root, objectParent.get());
  } else {
    environment.reset();
    DebugLog::LogError("GameManager: no level template at \"" + path + "\"; the level scene is empty");
  }
  co_await engine::nextFixedStep();
  if (!self) co_return;

  // 3. The order's set-up reads the trimmed stage file, also on the first load of a run.
  if (engine::Ref<StageManager> stageManager = StageManager::Instance()) co_await stageManager->WaitReady();
  if (!self) co_return;
  SettleUnshownDay();
  SetUpOrder();
  levelController = environment ? environment->get<::LevelController>() : nullptr;
  if (levelController)
    levelController->Init();
  else if (environment)
    DebugLog::LogError("GameManager: the level template \"" + path + "\" has no LevelController on its root");
  latestCamID = -1;
  co_await engine::nextFixedStep();
}

void GameManager::ChooseDay() {
  if (LastOrder() != 0) return;
  // A new day: the stage-file days in order, then a random one of the first 49, drawn from
  // the day number so that the same day (a Retry, a restart before its first order is done)
  // is always the same stage-file day. The record is written only when the day changes, so a
  // first start stores nothing.
  const int32_t day = CurrLevel() <= Const::TOTAL_LEVEL ? CurrLevel()
                                                        : engine::Random(uint32_t(CurrLevel())).range(1, Const::TOTAL_LEVEL);
  if (day != Level()) Level(day);
}

void GameManager::SettleUnshownDay() {
  // Every order of the day is counted but no result screen took the day in: the run ended (or
  // went Home) between the last win and the result. Left so, the next order would be one the
  // day does not have, and play would stall. Settle it as the result screen's own choice would:
  // on to the next day when a line was complete, the same day again when none was.
  if (!CheckResult()) return;
  DebugLog::Log("GameManager: day " + std::to_string(CurrLevel()) + " ended without its result; settling it");
  SaveBatch batch;
  if (rules::OffersContinue(rules::DayEndOf(TotalAllItem(), ItemMatch()))) AddCurrLevel(1);
  ClearDay();
  ChooseDay();
}

void GameManager::ShowDayResult(bool offersContinue) {
  SaveBatch batch;
  ClearDay();
  Store(&UserData::dayPassed, offersContinue);
}

void GameManager::AnswerDayResult(bool nextDay) {
  SaveBatch batch;
  if (nextDay) AddCurrLevel(1);
  if (DayPassed()) Store(&UserData::dayPassed, false);
}

void GameManager::SettleEarlierRun() {
  PayPendingReward();
  CountStoredPackedOrder();
  if (DayPassed()) {
    DebugLog::Log("GameManager: day " + std::to_string(CurrLevel()) + " ended with its result unanswered; on to the next");
    AnswerDayResult(true);
  }
}

void GameManager::CountStoredPackedOrder() {
  if (userData.packedReward <= 0) return;
  DebugLog::Log("GameManager: order " + std::to_string(LastOrder() + 1) + " of day " + std::to_string(CurrLevel()) +
                " was packed but not counted; paying its " + std::to_string(userData.packedReward) + " coins");
  SaveBatch batch;
  AddMoney(userData.packedReward);
  CountWon(userData.packedLines, userData.packedMatched, userData.packedReward);
}

void GameManager::CountWon(int32_t lines, int32_t matched, int32_t reward) {
  SaveBatch batch;
  AddLatestLevel();
  AddTotalAllItem(lines);
  AddItemMatch(matched);
  AddTotalEarning(reward);  // the base reward: a video's extra is not the day's earning
  AddTutorCount(1);
  StorePacked(0, 0, 0);
}

void GameManager::StorePacked(int32_t reward, int32_t lines, int32_t matched) {
  SaveBatch batch;
  Store(&UserData::packedReward, reward);
  Store(&UserData::packedLines, lines);
  Store(&UserData::packedMatched, matched);
}

void GameManager::ClearDay() {
  SaveBatch batch;
  LastOrder(0);
  TotalEarning(0);
  ItemMatch(0);
  TotalAllItem(0);
}

bool GameManager::CheckResult() const {
  const int32_t done = LastOrder();
  if (done == 4) return true;
  if (done < 1 || done > 3) return false;
  engine::Ref<StageManager> stage = StageManager::Instance();
  // The order after the last completed one is absent: the day is over.
  return !stage || !OrderPresent(stage->data, Level(), done);
}

void GameManager::PayPendingReward() {
  const int32_t owed = PendingReward();
  if (owed <= 0) return;
  DebugLog::Log("GameManager: paying the " + std::to_string(owed) + " coins owed");
  rules::PayOwed(*this);
}

void GameManager::AddLatestLevel() { LastOrder(LastOrder() + 1); }

bool GameManager::CountOrder() {
  if (!orderToCount_ || !order_.grade()) return false;  // the grade is made with the mark, by PackOrder
  orderToCount_ = false;
  const rules::OrderGrade& grade = *order_.grade();
  SaveBatch batch;
  rules::Owe(*this, grade.reward);
  CountWon(int32_t(grade.lines.size()), grade.matched, grade.reward);
  return true;
}

void GameManager::FinishGame(bool win) {
  if (!IsGameplay()) return;  // an order is finished once
  IsGameplay(false);
  if (IFinishGame.running()) stopRoutine(IFinishGame);
  IFinishGame = startRoutine(_FinishGame(win));
}

engine::Routine GameManager::_FinishGame(bool win) {
  TempMoney(rules::kBaseReward);
  // Pack's press has graded and stored the order already: grading again would write the record a
  // second time for nothing. Only an order won without that press is packed here.
  if (!win) orderToCount_ = false;
  else if (!order_.grade()) PackOrder();
  const std::vector<AnalyticsParameter> parameters = {
      {"level", std::to_string(CurrLevel())},
      {"order", std::to_string(LastOrder() + 1)},
  };
  if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->SendAnalytics(win ? "level_end" : "level_fail", parameters);
  if (!win) {
    if (engine::Ref<PlayScreens> screens = PlayScreens::Current()) screens->ShowOrderEnd(false);
    co_return;
  }
  co_await engine::waitSeconds(kWinScreenDelay);
  if (engine::Ref<PlayScreens> screens = PlayScreens::Current()) screens->ShowOrderEnd(true);
  co_await engine::waitSeconds(kCountOrderDelay);
  CountOrder();  // nothing when the win screen has counted it already
}

void GameManager::PackOrder() {
  const rules::OrderGrade& grade = order_.Pack();
  orderToCount_ = true;
  StorePacked(grade.reward, int32_t(grade.lines.size()), grade.matched);
}

void GameManager::SpawnOrderItems() {
  const std::span<const ItemData> lines = order_.lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i < spawnItem.size() && spawnItem[i]) {
      spawnItem[i]->Spawn(lines[i].itemID);
      continue;
    }
    DebugLog::LogError("GameManager: line " + std::to_string(i) + " (itemID " + std::to_string(lines[i].itemID) +
                       ") has no spawn point in spawnItem (" + std::to_string(spawnItem.size()) + " entries)");
  }
}

void GameManager::SetUpOrder() {
  engine::Ref<StageManager> stage = StageManager::Instance();
  order_.Start(stage ? OrderLines(stage->data, Level(), LastOrder()) : std::span<const ItemData>(), Level(), LastOrder());
}

std::vector<engine::Ref<Item>>* GameManager::PickList(int n) { return order_.Picks(n); }

engine::SceneObject* GameManager::DropPointHolder() const {
  if (spawnPos.empty() || !spawnPos.front()) return nullptr;
  return spawnPos.front()->parent();
}

void GameManager::TakeDropPointsOffCart() {
  engine::SceneObject* holder = DropPointHolder();
  if (holder && dropPointsHung_) holder->attachTo(nullptr, false);
}

void GameManager::HangDropPointsOn(engine::SceneObject& cart) {
  engine::SceneObject* holder = DropPointHolder();
  if (!holder) return;
  holder->attachTo(&cart, !dropPointsHung_);
  dropPointsHung_ = true;
}

GameManager::SaveBatch::SaveBatch() : manager_(GameManager::Instance()) {
  if (manager_) manager_->BeginBatch();
}

GameManager::SaveBatch::~SaveBatch() {
  if (manager_) manager_->EndBatch();
}

void GameManager::SaveSkinBought() {
  SaveSkins(skinBought, kSkinBoughtKey);
  MarkWritten();  // flushed with the batch
}
void GameManager::LoadSkinBought() { LoadSkins(skinBought, kSkinBoughtKey); }
void GameManager::SaveSkinBoughtBox() {
  SaveSkins(skinBoughtBox, kSkinBoughtBoxKey);
  MarkWritten();
}
void GameManager::LoadSkinBoughtBox() { LoadSkins(skinBoughtBox, kSkinBoughtBoxKey); }

void GameManager::visitRefs(engine::RefVisitor& visit) {
  visit(cam);
  visit(levelController);
  visit(environment);
  visit(objectParent);
  visit(spawnItem);
  visit(skinPreview);
  visit(skinPreviewBox);
  order_.visitRefs(visit);
  visit(camPos);
  visit(cartPos);
  visit(defaultCamPos);
  visit(camPacking);
  visit(spawnPos);
}

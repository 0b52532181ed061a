#include "gameplay/game_manager.h"

#include "gameplay/item.h"
#include "gameplay/level_controller.h"
#include "gameplay/skin_preview.h"
#include "gameplay/spawn_item.h"

#include "data/prefs_ext.h"
#include "engine/engine.h"
#include "engine/platform.h"

namespace {

constexpr int kFrameRate = 60;

void SaveSkins(const std::vector<bool>& skins, const std::string& prefix) {
  for (std::size_t i = 0; i < skins.size(); ++i) PrefsExt::SetBool(prefix + std::to_string(i), skins[i]);
}

// The present values stand for skins that have no stored entry.
void LoadSkins(std::vector<bool>& skins, const std::string& prefix) {
  for (std::size_t i = 0; i < skins.size(); ++i) skins[i] = PrefsExt::GetBool(prefix + std::to_string(i), skins[i]);
}

}  // namespace

engine::Routine GameManager::Preload() {
  auto& screen = engine::Engine::current().service<engine::Screen>();
  screen.targetFrameRate = kFrameRate;
  screen.multiTouch = false;
  screen.keepAwake = true;

  userData = UserData::Load();
  skinBought.assign(kCartSkins, false);
  skinBought.front() = true;  // the cart the player starts with
  LoadSkinBought();
  // The first level load is started here, without waiting for it, once the level scene exists.
  co_await engine::nextFixedStep();
}

float GameManager::CalcVertivalFOV(float, float) { return 0; }
engine::Routine GameManager::LoadLevel(bool) { co_return; }
bool GameManager::CheckResult() const { return false; }
void GameManager::AddLatestLevel() {}
void GameManager::FinishGame(bool) {}
engine::Routine GameManager::_FinishGame(bool) { co_return; }
void GameManager::NextPos(int32_t, bool) {}
void GameManager::onBegin() {}

void GameManager::SaveSkinBought() { SaveSkins(skinBought, kSkinBoughtKey); }
void GameManager::LoadSkinBought() { LoadSkins(skinBought, kSkinBoughtKey); }
void GameManager::SaveSkinBoughtBox() { SaveSkins(skinBoughtBox, kSkinBoughtBoxKey); }
void GameManager::LoadSkinBoughtBox() { LoadSkins(skinBoughtBox, kSkinBoughtBoxKey); }

void GameManager::visitRefs(engine::RefVisitor& visit) {
  visit(cam);
  visit(levelController);
  visit(environment);
  visit(objectParent);
  visit(camPos);
  visit(cartPos);
  visit(defaultCamPos);
  visit(camPacking);
  visit(spawnItem);
  visit(skinPreview);
  visit(skinPreviewBox);
  visit(item1);
  visit(item2);
  visit(item3);
  visit(item4);
  visit(item5);
  visit(spawnPos);
}

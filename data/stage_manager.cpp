#include "data/stage_manager.h"

#include "core/debug_log.h"
#include "data/json_parser.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/prefs/preference_service.h"

std::optional<std::string> StageManager::StageText() {
  return engine::Engine::current().service<engine::Assets>().text(kStageAsset);
}

std::string StageManager::LoadStage() {
  std::optional<std::string> text = StageText();
  return text ? JsonParser::Wrap(*text) : std::string();
}

void StageManager::Read(const std::optional<std::string>& asset) {
  data = {};
  bootError_.reset();
  if (!asset) {
    bootError_ = "the stage asset \"" + kStageAsset + "\" is missing";
  } else if (JsonResult<StageData> read = JsonParser::TryFromAsset<StageData>(*asset)) {
    data = std::move(*read.value);
    return;
  } else {
    // The place is counted in the asset's own text, not in the envelope it is read through.
    bootError_ = "the stage asset \"" + kStageAsset + "\" cannot be read: " + read.error.message;
  }
  DebugLog::LogError("StageManager: " + *bootError_ + "; the game cannot start without it");
}

engine::Routine StageManager::PreLoad() {
  // The manager lives for the whole run; the reference only guards against a shutdown mid-load.
  engine::Ref<StageManager> self(this);
  if (loading_) {
    // A load is already under way (one a level set-up started): the file is read once.
    while (self && loading_) co_await engine::nextFixedStep();
    co_return;
  }
  loading_ = true;
  ready_ = false;
  Read(StageText());
  co_await engine::nextFixedStep();
  if (!self) co_return;
  TrimAtEndMarkers(data);
  stageCount = engine::preferences().readInt(kStageCountKey, 1);
  ready_ = true;
  loading_ = false;
  co_await engine::nextFixedStep();
}

engine::Routine StageManager::WaitReady() {
  engine::Ref<StageManager> self(this);
  if (ready_) co_return;
  if (!loading_) {
    co_await PreLoad();
    co_return;
  }
  while (self && !self->ready_ && self->loading_) co_await engine::nextFixedStep();
}

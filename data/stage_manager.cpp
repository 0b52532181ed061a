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
  Read(StageText());
  co_await engine::nextFixedStep();
  if (!self) co_return;
  TrimAtEndMarkers(data);
  stageCount = engine::preferences().readInt(kStageCountKey, 1);
  co_await engine::nextFixedStep();
}

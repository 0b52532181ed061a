#include "data/stage_manager.h"

#include "core/debug_log.h"
#include "data/content_validator.h"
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

namespace {

constexpr std::size_t kFaultsShown = 3;

// A content record the game has beside the stage file, or nothing when there is none to check
// against (it names its own fault where it is built from).
template <class T>
std::optional<T> Beside(const std::string& path) {
  const std::optional<std::string> text = engine::Engine::current().service<engine::Assets>().text(path);
  if (!text) return std::nullopt;
  JsonResult<T> read = JsonParser::TryParse<T>(*text);
  return read ? std::move(read.value) : std::nullopt;
}

// Every order line against the catalogue, the layout and sane ranges: a day that breaks them
// could not be played. The first faults, naming day, order and line, and how many more.
std::optional<std::string> Broken(const StageData& stage) {
  const std::optional<Catalogue> catalogue = Beside<Catalogue>(StageManager::kCatalogueAsset);
  const std::optional<StoreLayout> layout = Beside<StoreLayout>(StageManager::kLayoutAsset);
  const std::vector<std::string> faults =
      ValidateStage(stage, catalogue ? &*catalogue : nullptr, layout ? &*layout : nullptr);
  if (faults.empty()) return std::nullopt;
  std::string said;
  for (std::size_t i = 0; i < faults.size() && i < kFaultsShown; ++i) said += (i ? "; " : "") + faults[i];
  if (faults.size() > kFaultsShown) said += "; and " + std::to_string(faults.size() - kFaultsShown) + " more";
  return said;
}

}  // namespace

void StageManager::Read(const std::optional<std::string>& asset) {
  data = {};
  bootError_.reset();
  if (!asset) {
    const std::string problem = engine::Engine::current().service<engine::Assets>().problem(kStageAsset);
    bootError_ = "the stage asset \"" + kStageAsset + "\" " + (problem.empty() ? "is missing" : "cannot be read: " + problem);
  } else if (JsonResult<StageData> read = JsonParser::TryFromAsset<StageData>(*asset)) {
    const std::optional<std::string> broken = Broken(*read.value);
    if (!broken) {
      data = std::move(*read.value);
      return;
    }
    bootError_ = "the stage asset \"" + kStageAsset + "\" breaks the content rules: " + *broken;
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

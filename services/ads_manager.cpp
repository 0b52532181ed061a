#include "services/ads_manager.h"

#include "core/debug_log.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "services/outside_services.h"

void AdsManager::onCreate() {
  SocialSdk& social = socialSdk();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    const engine::Ref<AdsManager> self(*this);
    social.Init([self] { if (self) self->InitCallback(); },
                [self](bool isGameShown) { if (self) self->OnHideGame(isGameShown); });
  }
  const bool iOS = engine::Engine::current().service<engine::Application>().isIOS();
  _adUnitId = iOS ? _iOsAdUnitId : _androidAdUnitId;
  InitializeAds();
}

void AdsManager::InitializeAds() {
  const bool iOS = engine::Engine::current().service<engine::Application>().isIOS();
  _gameId = iOS ? _iOsGameId : _androidGameId;
  // Listening for the end of the initialisation is what asks for the first video: nothing
  // else would load it, and the first video (and the shop's button) would never be ready.
  advertisingService().Initialize(_gameId, false, *this);
}

void AdsManager::LoadAd() {
  engine::Log::info("Loading Ad: " + _adUnitId);
  advertisingService().Load(_adUnitId, *this);
}

bool AdsManager::IsRewardedVideoReady() const { return advertisingService().IsReady(_adUnitId); }

AdsManager::VideoRequest AdsManager::ShowRewardedVideo(Action onSuccess, Action onFailed) {
  onSuccessRewarded = std::move(onSuccess);
  onFailedRewarded = std::move(onFailed);
  const VideoRequest request(++requested_);
  advertisingService().Show(_adUnitId, *this);
  return request;
}

void AdsManager::CancelRewardedVideo(const VideoRequest& request) {
  if (request.id_ == 0 || request.id_ != requested_) return;
  onSuccessRewarded = nullptr;
  onFailedRewarded = nullptr;
}

void AdsManager::SendAnalytics(const std::string& name, const std::string& id, const std::string& content) {
  analyticsService().LogEvent(name, id, content);
}

void AdsManager::SendAnalytics(const std::string& name, const std::vector<AnalyticsParameter>& param) {
  analyticsService().LogEvent(name, param);
}

void AdsManager::SendAnalytics(const std::string& name) { analyticsService().LogEvent(name); }

void AdsManager::InitCallback() {
  SocialSdk& social = socialSdk();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    engine::Log::info("Failed to initialize the social SDK");
}

void AdsManager::OnHideGame(bool isGameShown) {
  double& scale = engine::Engine::current().time().timeScale;
  if (!isGameShown) {
    if (!scaleBeforeCover_) scaleBeforeCover_ = scale;
    scale = 0;
    return;
  }
  // A game that was paused when covered stays paused when shown again.
  scale = scaleBeforeCover_.value_or(1.0);
  scaleBeforeCover_.reset();
}

void AdsManager::OnInitializationComplete() {
  engine::Log::info("Advertising service initialization complete.");
  LoadAd();
}

void AdsManager::OnInitializationFailed(AdInitError error, const std::string& message) {
  engine::Log::info(std::string("Advertising service initialization failed: ") + errorName(error) + " - " + message);
}

void AdsManager::OnAdLoaded(const std::string& unitId) {
  if (unitId == _adUnitId) rvReady = true;
}

void AdsManager::OnAdFailedToLoad(const std::string& unitId, AdLoadError error, const std::string& message) {
  engine::Log::info("Error loading Ad Unit " + unitId + ": " + errorName(error) + " - " + message);
}

void AdsManager::OnAdShowStart(const std::string&) {}

void AdsManager::OnAdShowClick(const std::string&) {}

void AdsManager::OnAdShowFailure(const std::string& unitId, AdShowError error, const std::string& message) {
  engine::Log::info("Error showing Ad Unit " + unitId + ": " + errorName(error) + " - " + message);
  // The stored actions stay. A unit whose show failed may be spent; ask for a fresh one so
  // that videos do not stop for the rest of the run.
  if (unitId == _adUnitId) LoadAd();
}

void AdsManager::OnAdShowComplete(const std::string& unitId, AdShowCompletion state) {
  if (unitId != _adUnitId) return;
  if (state != AdShowCompletion::COMPLETED) {
    // Skipped or unknown: nothing is paid and the actions stay, but the video has been used
    // up; without a new load no video would be ready again in this run.
    LoadAd();
    return;
  }
  if (onSuccessRewarded) {
    onFailedRewarded = nullptr;
    // Taken out before it runs: a second report cannot pay twice, and a new video asked for
    // from inside the reward keeps its own actions.
    Action reward = std::move(onSuccessRewarded);
    onSuccessRewarded = nullptr;
    engine::guarded("rewarded video success action", describe(), reward);
  }
  DebugLog::LogWarning("REWARDED");
  advertisingService().Load(_adUnitId, *this);
}

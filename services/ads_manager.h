#pragma once
// The game's way to its outside services: rewarded videos from the advertising service,
// events to the analytics service, and the social SDK started at launch.
//
// The game ids and the unit ids are settings of the main scene: whoever builds it fills the
// public fields before the object goes live (on a template or an inactive object), since
// start-up reads them when the component is created.
//
// Every event the game sends:
//   "level_start"  "level" = CurrLevel, "order" = LastOrder + 1   order board, an order starts
//   "level_end"    "level" = CurrLevel, "order" = LastOrder + 1   game driver, an order is won
//   "level_fail"   "level" = CurrLevel, "order" = LastOrder + 1   game driver, an order is lost
//   "rv_attempt"   "rv_place" = "multiply"    win screen, a video button is pressed
//   "rv_rewarded"  "rv_place" = "multiply"    win screen, that video was watched to the end
//   "rv_attempt"   "rv_place" = "get_coins"   shop, free coins pressed (also with no video ready)
//   "rv_rewarded"  "rv_reward" = "get_coins"  shop, that video was watched to the end
// (the two "rv_rewarded" differ in their parameter's name).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "services/advertising_service.h"
#include "services/analytics_service.h"

class AdsManager final : public SingletonComponent<AdsManager>,
                         public AdvertisingListener,
                         public AdvertisingInitListener {
 public:
  using Action = std::function<void()>;

  // The video is ready to be shown now.
  bool IsRewardedVideoReady() const;
  // A video asked for: cancelling it drops its actions, if they are still the stored ones.
  class VideoRequest {
   public:
    VideoRequest() = default;

   private:
    friend class AdsManager;
    explicit VideoRequest(uint64_t id) : id_(id) {}
    uint64_t id_ = 0;
  };

  // Stores the pair (replacing any earlier one) and asks for the video; `onSuccess` runs
  // once when it is watched to the end. No readiness check is made here.
  VideoRequest ShowRewardedVideo(Action onSuccess, Action onFailed);
  // The actions of `request` will not run (a report that comes late pays nothing); nothing when
  // a later request has replaced them, or they have run.
  void CancelRewardedVideo(const VideoRequest& request);

  void SendAnalytics(const std::string& name, const std::string& id, const std::string& content);
  void SendAnalytics(const std::string& name, const std::vector<AnalyticsParameter>& param);
  void SendAnalytics(const std::string& name);

  // This game shows no interstitials.
  void ShowInterstitial() {}
  void LoadInterstitial() {}

  void InitializeAds();
  void LoadAd();

  // Social SDK callbacks.
  void InitCallback();
  void OnHideGame(bool isGameShown);

  // Advertising reports.
  void OnInitializationComplete() override;
  void OnInitializationFailed(AdInitError error, const std::string& message) override;
  void OnAdLoaded(const std::string& unitId) override;
  void OnAdFailedToLoad(const std::string& unitId, AdLoadError error, const std::string& message) override;
  void OnAdShowStart(const std::string& unitId) override;
  void OnAdShowClick(const std::string& unitId) override;
  void OnAdShowFailure(const std::string& unitId, AdShowError error, const std::string& message) override;
  void OnAdShowComplete(const std::string& unitId, AdShowCompletion state) override;

  // Start-up.
  void onCreate() override;

  const std::string& gameId() const { return _gameId; }
  const std::string& adUnitId() const { return _adUnitId; }

 private:
  Action onSuccessRewarded;
  Action onFailedRewarded;
  uint64_t requested_ = 0;  // the latest request's id; its actions are the stored ones

 public:
  std::string iosKey;      // nothing in the game reads it
  std::string androidKey;  // nothing in the game reads it
  std::string _androidGameId;
  std::string _iOsGameId;

 private:
  std::string _gameId;
  [[maybe_unused]] int countInterstitial = 0;  // no interstitials are shown

 public:
  std::string _androidAdUnitId = "Rewarded_Android";
  std::string _iOsAdUnitId = "Rewarded_iOS";

 private:
  std::string _adUnitId;
  bool rvReady = false;  // recorded, never read: readiness is the service's answer
  // The time scale in force when the social SDK covered the game, put back when it goes.
  std::optional<double> scaleBeforeCover_;
};

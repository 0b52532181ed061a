#pragma once
// The advertising service's stand-in. A unit loads a short while (real time) after it is
// asked for; a shown video is a full-screen panel that counts down a few seconds: watched to
// the end it reports completed, closed early skipped. Scripts and tests decide the outcome
// through the controls below (the automation driver's "ads ..." commands).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "services/advertising_service.h"
#include "services/rewarded_video_overlay.h"

class LocalAdvertising final : public AdvertisingService {
 public:
  struct Timing {
    double loadSeconds = 1.5;
    double videoSeconds = 5.0;
  };
  enum class FailureMode { NONE, LOADS_FAIL, SHOWS_FAIL };

  explicit LocalAdvertising(engine::Engine& engine);
  LocalAdvertising(engine::Engine& engine, Timing timing);

  void Initialize(const std::string& gameId, bool testMode, ListenerRef<AdvertisingInitListener> listener) override;
  bool IsReady(const std::string& unitId) const override;
  void Load(const std::string& unitId, ListenerRef<AdvertisingListener> listener) override;
  void Show(const std::string& unitId, ListenerRef<AdvertisingListener> listener) override;

  // --- controls ---
  FailureMode failureMode = FailureMode::NONE;
  // Off: no unit is ready and loads wait. On (the default): every unit asked for so far,
  // shown ones included, is ready on the next frame.
  void setAvailable(bool on);
  bool available() const { return available_; }
  // The video being shown ends now as `state`; false when none is showing.
  bool endShow(AdShowCompletion state);
  // The video being shown stops with a player error; false when none is showing.
  bool failShow();
  // The next show request fails with a player error.
  void failNextShow() { failNextShow_ = true; }

  bool initialized() const { return initialized_; }
  bool showing() const { return playing_.has_value(); }
  std::string showingUnit() const { return playing_ ? playing_->unitId : std::string(); }
  const RewardedVideoOverlay* overlay() const { return playing_ ? playing_->view.get() : nullptr; }
  const Timing& timing() const { return timing_; }

  void onFrame() override;

 private:
  enum class UnitState { EMPTY, LOADING, LOADED };
  struct Unit {
    UnitState state = UnitState::EMPTY;
    double readyAt = 0;
    ListenerRef<AdvertisingListener> listener;
  };
  struct Playing {
    std::string unitId;
    ListenerRef<AdvertisingListener> listener;
    double startedAt = 0;
    std::unique_ptr<RewardedVideoOverlay> view;
  };

  double now() const { return engine_.time().realTime; }
  // Reports reach listeners on the next frame, never inside the call that caused them.
  void report(std::function<void()> deliver) { reports_.push_back(std::move(deliver)); }
  void reportShowFailure(const std::string& unitId, ListenerRef<AdvertisingListener> listener, AdShowError error,
                         std::string message);
  void finishLoads();
  void followVideo();

  engine::Engine& engine_;
  Timing timing_;
  std::map<std::string, Unit> units_;
  std::optional<Playing> playing_;
  std::vector<std::function<void()>> reports_;
  bool initialized_ = false;
  bool available_ = true;
  bool failNextShow_ = false;
  // Lets the close button reach this service without outliving it.
  std::shared_ptr<LocalAdvertising*> self_ = std::make_shared<LocalAdvertising*>(this);
};

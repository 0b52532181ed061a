/*
 * Plays rewarded videos inside the game itself, timed by its own clock. Load and finishLoads take
 * a unit from EMPTY through LOADING to LOADED, and Show puts it back to EMPTY while playing_ holds
 * the one video on screen. Outcomes are handed to report as closures, and onFrame runs the waiting
 * ones before it advances loads and the video. The "ads" driver command steers the same state
 * through the public methods.
 */
#include "services/local_advertising.h"

#include "engine/app/driver_commands.h"
#include "engine/guard.h"
#include "engine/log.h"

namespace {

constexpr const char* kAdsUsage = "ads ready on|off | ads complete | ads skip | ads fail";

// Null both when no advertising service is installed and when the installed one is of another
// class.
LocalAdvertising* installedLocal() {
  return dynamic_cast<LocalAdvertising*>(engine::Engine::current().find<AdvertisingService>());
}

nlohmann::json status(const LocalAdvertising& ads) {
  return {{"ads", {{"available", ads.available()}, {"showing", ads.showing()}, {"unit", ads.showingUnit()}}}};
}

// Looks the service up on each command instead of keeping a pointer. Argument counts are matched
// exactly, so "ads skip now" or a bare "ads ready" gets the usage text.
engine::DriverReply adsCommand(const std::vector<std::string>& args) {
  LocalAdvertising* ads = installedLocal();
  if (!ads) return engine::DriverReply::failure("the advertising service is not the local one");
  const std::string what = args.empty() ? std::string() : args[0];
  if (what == "ready" && args.size() == 2 && (args[1] == "on" || args[1] == "off")) {
    ads->setAvailable(args[1] == "on");
    return engine::DriverReply::success(status(*ads));
  }
  if ((what == "complete" || what == "skip") && args.size() == 1) {
    if (!ads->endShow(what == "complete" ? AdShowCompletion::COMPLETED : AdShowCompletion::SKIPPED))
      return engine::DriverReply::failure("no video is showing");
    return engine::DriverReply::success(status(*ads));
  }
  if (what == "fail" && args.size() == 1) {
    // A video on screen fails now; otherwise the next one to be shown does.
    const bool now = ads->failShow();
    // Show clears this request when it uses it, so it spoils one show and not the ones after.
    if (!now) ads->failNextShow();
    nlohmann::json body = status(*ads);
    body["failed"] = now ? "the video being shown" : "the next video to be shown";
    return engine::DriverReply::success(std::move(body));
  }
  return engine::DriverReply::failure(std::string("usage: ") + kAdsUsage);
}

// The listener is resolved at delivery, not when the report was queued, so one destroyed in
// between is skipped, as is an empty reference.
template <class Listener, class Fn>
void tell(const ListenerRef<Listener>& listener, const char* what, Fn fn) {
  if (Listener* l = listener.get()) engine::guarded(what, "advertising listener", [&] { fn(*l); });
}

}  // namespace

LocalAdvertising::LocalAdvertising(engine::Engine& engine) : LocalAdvertising(engine, Timing{}) {}

LocalAdvertising::LocalAdvertising(engine::Engine& engine, Timing timing) : engine_(engine), timing_(timing) {
  // adsCommand is a free function that finds the service through the engine, so the registration
  // holds no pointer to this object.
  engine.service<engine::DriverCommands>().add("ads", kAdsUsage, adsCommand);
}

void LocalAdvertising::Initialize(const std::string& gameId, bool testMode,
                                  ListenerRef<AdvertisingInitListener> listener) {
  // Returns before initialized_ is set; until a call with a real id succeeds, Load and Show answer
  // NOT_INITIALIZED.
  if (gameId.empty()) {
    engine::Log::warning("Advertising: no game id given; no videos will be offered");
    report([listener] {
      tell(listener, "OnInitializationFailed",
           [](AdvertisingInitListener& l) { l.OnInitializationFailed(AdInitError::INVALID_GAME_ID, "the game id is empty"); });
    });
    return;
  }
  initialized_ = true;
  engine::Log::info("Advertising: started for game " + gameId + (testMode ? " in test mode" : ""));
  report([listener] {
    tell(listener, "OnInitializationComplete", [](AdvertisingInitListener& l) { l.OnInitializationComplete(); });
  });
}

bool LocalAdvertising::IsReady(const std::string& unitId) const {
  // find rather than operator[], so asking about a unit that was never loaded does not create an
  // entry for it.
  const auto it = units_.find(unitId);
  return initialized_ && available_ && it != units_.end() && it->second.state == UnitState::LOADED;
}

void LocalAdvertising::Load(const std::string& unitId, ListenerRef<AdvertisingListener> listener) {
  // The outer lambda may capture by reference because it runs at once; the inner one copies
  // everything, since it runs after Load has returned.
  auto fail = [&](AdLoadError error, std::string message) {
    report([unitId, listener, error, message] {
      tell(listener, "OnAdFailedToLoad",
           [&](AdvertisingListener& l) { l.OnAdFailedToLoad(unitId, error, message); });
    });
  };
  if (!initialized_) return fail(AdLoadError::NOT_INITIALIZED, "the service has not been started");
  if (unitId.empty()) return fail(AdLoadError::INVALID_UNIT, "no unit named");
  Unit& unit = units_[unitId];
  // Set before the switch because finishLoads reports to unit.listener: a second Load during
  // LOADING takes over the report without restarting the wait.
  unit.listener = listener;
  switch (unit.state) {
    case UnitState::LOADED:
      report([unitId, listener] { tell(listener, "OnAdLoaded", [&](AdvertisingListener& l) { l.OnAdLoaded(unitId); }); });
      return;
    case UnitState::LOADING:
      return;  // the load under way reports to the newest listener
    case UnitState::EMPTY:
      unit.state = UnitState::LOADING;
      // With now() at 10 and loadSeconds at 2, the unit becomes ready on the first frame at 12 or
      // later. While videos are unavailable it keeps waiting and nothing is reported.
      unit.readyAt = now() + timing_.loadSeconds;
      return;
  }
}

void LocalAdvertising::reportShowFailure(const std::string& unitId, ListenerRef<AdvertisingListener> listener,
                                         AdShowError error, std::string message) {
  engine::Log::info("Advertising: " + unitId + " cannot be shown: " + message);
  report([unitId, listener, error, message] {
    tell(listener, "OnAdShowFailure", [&](AdvertisingListener& l) { l.OnAdShowFailure(unitId, error, message); });
  });
}

void LocalAdvertising::Show(const std::string& unitId, ListenerRef<AdvertisingListener> listener) {
  if (!initialized_) return reportShowFailure(unitId, listener, AdShowError::NOT_INITIALIZED, "the service has not been started");
  if (unitId.empty()) return reportShowFailure(unitId, listener, AdShowError::INVALID_UNIT, "no unit named");
  if (playing_) return reportShowFailure(unitId, listener, AdShowError::ALREADY_SHOWING, "another video is showing");
  // Tested after the checks above, so a show refused by them does not use up failNextShow_, and
  // before IsReady, so the forced failure also hits an unloaded unit. The unit's state is not
  // touched: a loaded one stays LOADED.
  if (failNextShow_ || failureMode == FailureMode::SHOWS_FAIL) {
    failNextShow_ = false;
    return reportShowFailure(unitId, listener, AdShowError::PLAYER_ERROR, "the video could not be played");
  }
  if (!IsReady(unitId)) return reportShowFailure(unitId, listener, AdShowError::NOT_READY, "the unit has not loaded");

  units_[unitId].state = UnitState::EMPTY;  // a video is watched once; the next needs a new load
  // The panel's close callback holds only a weak pointer, so a press that comes after the service
  // is gone does nothing.
  std::weak_ptr<LocalAdvertising*> self = self_;
  auto onClose = [self] {
    if (auto alive = self.lock()) (*alive)->endShow(AdShowCompletion::SKIPPED);
  };
  playing_ = Playing{unitId, listener, now(), std::make_unique<RewardedVideoOverlay>(engine_.scene(), onClose)};
  playing_->view->show(0, timing_.videoSeconds);
  engine::Log::info("Advertising: showing " + unitId);
  report([unitId, listener] { tell(listener, "OnAdShowStart", [&](AdvertisingListener& l) { l.OnAdShowStart(unitId); }); });
}

// Returns false when nothing is playing, so each show ends once even if a close press and the end
// of the video both arrive. playing_ is emptied before the report is queued, which lets the
// listener start another video.
bool LocalAdvertising::endShow(AdShowCompletion state) {
  if (!playing_) return false;
  Playing ended = std::move(*playing_);
  playing_.reset();
  engine::Log::info("Advertising: " + ended.unitId + " ended " + completionName(state));
  report([unitId = ended.unitId, listener = ended.listener, state] {
    tell(listener, "OnAdShowComplete", [&](AdvertisingListener& l) { l.OnAdShowComplete(unitId, state); });
  });
  return true;  // `ended` takes the panel with it
}

// The listener gets OnAdShowFailure instead of OnAdShowComplete. Show already set the unit to
// EMPTY, so another video needs a new Load.
bool LocalAdvertising::failShow() {
  if (!playing_) return false;
  Playing ended = std::move(*playing_);
  playing_.reset();
  reportShowFailure(ended.unitId, ended.listener, AdShowError::PLAYER_ERROR, "the video stopped playing");
  return true;
}

void LocalAdvertising::setAvailable(bool on) {
  available_ = on;
  if (!on) {
    for (auto& [id, unit] : units_)
      if (unit.state == UnitState::LOADED) unit.state = UnitState::LOADING;  // withdrawn until back on
    return;
  }
  // Coming back on makes every known unit due at once, including EMPTY ones that nobody asked to
  // reload and LOADING ones with time left. The next finishLoads settles them and tells their
  // latest listener.
  for (auto& [id, unit] : units_) {
    if (unit.state == UnitState::LOADED) continue;
    unit.state = UnitState::LOADING;
    unit.readyAt = now();
  }
}

void LocalAdvertising::finishLoads() {
  if (!available_) return;
  for (auto& [id, unit] : units_) {
    if (unit.state != UnitState::LOADING || now() < unit.readyAt) continue;
    if (failureMode == FailureMode::LOADS_FAIL) {
      // No retry follows by itself; the unit stays EMPTY until another Load or until
      // setAvailable(true).
      unit.state = UnitState::EMPTY;
      report([unitId = id, listener = unit.listener] {
        tell(listener, "OnAdFailedToLoad",
             [&](AdvertisingListener& l) { l.OnAdFailedToLoad(unitId, AdLoadError::NO_FILL, "no video to offer"); });
      });
    } else {
      // IsReady is true from here on, while OnAdLoaded goes out with a later frame's reports.
      unit.state = UnitState::LOADED;
      report([unitId = id, listener = unit.listener] {
        tell(listener, "OnAdLoaded", [&](AdvertisingListener& l) { l.OnAdLoaded(unitId); });
      });
    }
  }
}

void LocalAdvertising::followVideo() {
  if (!playing_) return;
  RewardedVideoOverlay& view = *playing_->view;
  // Checked before the time, so a panel removed on the very frame the video would finish counts as
  // UNKNOWN, not COMPLETED.
  if (view.gone()) {
    endShow(AdShowCompletion::UNKNOWN);  // the panel was taken down by someone else
    return;
  }
  // With startedAt at 20 and videoSeconds at 5, the panel is still updated at 24.9 and the show
  // completes at 25. The returns matter: endShow destroys the panel that view refers to.
  const double elapsed = now() - playing_->startedAt;
  if (elapsed >= timing_.videoSeconds) {
    endShow(AdShowCompletion::COMPLETED);
    return;
  }
  view.show(elapsed, timing_.videoSeconds);
  view.keepOnTop();
}

void LocalAdvertising::onFrame() {
  std::vector<std::function<void()>> due;
  // Swapped out first because a listener may call Load or Show from its report; what that queues
  // waits for the next frame instead of growing the vector being walked.
  due.swap(reports_);
  for (auto& deliver : due) deliver();
  finishLoads();
  followVideo();
}

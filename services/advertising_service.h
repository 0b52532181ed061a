#pragma once
// The advertising service that plays rewarded videos, as the game sees it: initialise with
// the game's id, load a unit, ask whether it is ready, show it. Reports come back to a
// listener on the main thread, never inside the call that caused them.
#include <string>

#include "engine/service.h"
#include "services/listener_ref.h"

enum class AdShowCompletion { SKIPPED, COMPLETED, UNKNOWN };

enum class AdInitError { INVALID_GAME_ID, INTERNAL_ERROR };
enum class AdLoadError { NOT_INITIALIZED, INVALID_UNIT, NO_FILL, INTERNAL_ERROR };
enum class AdShowError { NOT_INITIALIZED, INVALID_UNIT, NOT_READY, ALREADY_SHOWING, PLAYER_ERROR };

// The names that log lines carry, e.g. "NO_FILL".
const char* errorName(AdInitError error);
const char* errorName(AdLoadError error);
const char* errorName(AdShowError error);
const char* completionName(AdShowCompletion state);

// Told when the service's initialisation ends.
class AdvertisingInitListener {
 public:
  virtual ~AdvertisingInitListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdInitError error, const std::string& message) = 0;
};

// Told how the loads and shows of a unit go.
class AdvertisingListener {
 public:
  virtual ~AdvertisingListener() = default;
  virtual void OnAdLoaded(const std::string& unitId) = 0;
  virtual void OnAdFailedToLoad(const std::string& unitId, AdLoadError error, const std::string& message) = 0;
  virtual void OnAdShowStart(const std::string& unitId) = 0;
  virtual void OnAdShowClick(const std::string& unitId) = 0;
  virtual void OnAdShowFailure(const std::string& unitId, AdShowError error, const std::string& message) = 0;
  virtual void OnAdShowComplete(const std::string& unitId, AdShowCompletion state) = 0;
};

// A system, so that an implementation can follow the frame clock.
class AdvertisingService : public engine::System {
 public:
  // `listener` may be empty: nobody is told how the initialisation ended.
  virtual void Initialize(const std::string& gameId, bool testMode,
                          ListenerRef<AdvertisingInitListener> listener = {}) = 0;
  virtual bool IsReady(const std::string& unitId) const = 0;
  virtual void Load(const std::string& unitId, ListenerRef<AdvertisingListener> listener) = 0;
  virtual void Show(const std::string& unitId, ListenerRef<AdvertisingListener> listener) = 0;
};

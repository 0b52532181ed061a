#pragma once
// The social SDK: started at launch and told that the app was opened. While its own screens
// cover the game it says so through the cover callback.
#include <functional>

#include "engine/service.h"

class SocialSdk : public engine::System {
 public:
  using InitDone = std::function<void()>;
  using CoverChanged = std::function<void(bool isGameShown)>;

  virtual bool IsInitialized() const = 0;
  // `onInitDone` runs once the initialisation has ended, successfully or not.
  virtual void Init(InitDone onInitDone, CoverChanged onCoverChanged) = 0;
  virtual void ActivateApp() = 0;
};

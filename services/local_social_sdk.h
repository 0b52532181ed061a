#pragma once
// The social SDK's stand-in. Its initialisation ends on a frame after the one it was asked
// in; once it has succeeded the SDK can cover the game (the window's cover key, the automation driver's
// "cover on|off") and uncover it again, telling the cover callback each time.
#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "services/social_sdk.h"

class LocalSocialSdk final : public SocialSdk {
 public:
  explicit LocalSocialSdk(engine::Engine& engine);

  bool IsInitialized() const override { return initialized_; }
  void Init(InitDone onInitDone, CoverChanged onCoverChanged) override;
  void ActivateApp() override;

  // The initialisation ends without success, as when the device is offline.
  bool initFails = false;

  // False, with nothing changed, unless the SDK has started.
  bool setCovered(bool covered);
  bool covered() const { return covered_; }
  int activations() const { return activations_; }

  void onFrame() override;

 private:
  engine::Engine& engine_;
  InitDone onInitDone_;
  CoverChanged onCoverChanged_;
  std::optional<uint64_t> initAskedInFrame_;
  bool initialized_ = false;
  bool covered_ = false;
  int activations_ = 0;
};

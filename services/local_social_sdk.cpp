/*
 * Acts the social SDK out in process, driven by the engine's frames. Init just stores the
 * callbacks and the frame number, and onFrame settles the outcome later and reports it. After a
 * successful start, the toggle key and the driver's cover command both go through setCovered,
 * which keeps the state and tells the game. Both callbacks run inside engine::guarded.
 */
#include "services/local_social_sdk.h"

#include <string>
#include <vector>

#include "engine/app/driver_commands.h"
#include "engine/guard.h"
#include "engine/input/input.h"
#include "engine/log.h"

namespace {

LocalSocialSdk* installedLocal() {
  // Null when no social SDK is installed, as well as when the installed one is of another type.
  return dynamic_cast<LocalSocialSdk*>(engine::Engine::current().find<SocialSdk>());
}

engine::DriverReply coverCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
    return engine::DriverReply::failure("usage: cover on|off");
  LocalSocialSdk* sdk = installedLocal();
  if (!sdk) return engine::DriverReply::failure("the social SDK is not the local one");
  if (!sdk->setCovered(args[0] == "on"))
    return engine::DriverReply::failure("the social SDK has not started (yet)");
  return engine::DriverReply::success({{"covered", sdk->covered()}});
}

}  // namespace

LocalSocialSdk::LocalSocialSdk(engine::Engine& engine) : engine_(engine) {
  engine.service<engine::DriverCommands>().add("cover", "cover on|off", coverCommand);
}

void LocalSocialSdk::Init(InitDone onInitDone, CoverChanged onCoverChanged) {
  onInitDone_ = std::move(onInitDone);
  onCoverChanged_ = std::move(onCoverChanged);
  // Asked in frame 10, the start is still pending while the number is 10 and ends in onFrame at
  // 11, so onInitDone does not run inside this call.
  initAskedInFrame_ = engine_.time().frameNumber;
}

void LocalSocialSdk::ActivateApp() {
  ++activations_;
  engine::Log::info("Social SDK: app activated");
}

bool LocalSocialSdk::setCovered(bool covered) {
  if (!initialized_) return false;
  if (covered == covered_) return true;
  covered_ = covered;
  engine::Log::info(covered ? "Social SDK: covering the game" : "Social SDK: uncovering the game");
  // The callback is told whether the game is shown, which is the opposite of covered.
  if (onCoverChanged_) engine::guarded("social SDK cover callback", "LocalSocialSdk", [&] { onCoverChanged_(!covered); });
  return true;
}

void LocalSocialSdk::onFrame() {
  if (initAskedInFrame_ && engine_.time().frameNumber > *initAskedInFrame_) {
    initAskedInFrame_.reset();
    initialized_ = !initFails;
    if (onInitDone_) engine::guarded("social SDK init callback", "LocalSocialSdk", onInitDone_);
  }
  if (const auto* input = engine_.find<engine::Input>(); input && input->keyWentDown(engine::Key::ToggleCovered))
    setCovered(!covered_);
}

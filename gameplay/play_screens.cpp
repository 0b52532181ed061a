#include "gameplay/play_screens.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/service.h"

namespace {

// Kept in the engine, so that every new engine looks for its own listener.
struct PlayScreensSlot final : engine::Service {
  engine::Ref<PlayScreens> screens;
};

}  // namespace

engine::Ref<PlayScreens> PlayScreens::Current() {
  PlayScreensSlot& slot = engine::Engine::current().service<PlayScreensSlot>();
  if (!slot.screens)
    if (PlayScreens* found = engine::currentScene().findFirst<PlayScreens>()) slot.screens = engine::Ref<PlayScreens>(found);
  return slot.screens;
}

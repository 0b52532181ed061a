#include "engine/backends/desktop/sdl_window.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <variant>
#include <vector>

#include "testkit/display.h"

namespace engine {
namespace {

// A tap queued after a frame that slept and was woken by another event comes with the very
// next frame's events, not one frame later: a press and release a frame apart must not be
// read as a long press, nor a test's tap be missed.
TEST(SdlWindow, AnEventQueuedAfterAWokenSleepComesWithTheNextFrame) {
  SKIP_WITHOUT_DISPLAY();
  std::unique_ptr<SdlWindow> window = SdlWindow::open(WindowOptions::forPictures(64, 64));
  ASSERT_TRUE(window);
  window->setTargetFps(1);  // an idle frame would sleep a second unless an event wakes it
  window->pollEvents();

  SDL_Event wake{};
  wake.type = SDL_USEREVENT;
  SDL_PushEvent(&wake);
  window->idle();

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 10;
  press.button.y = 10;
  SDL_PushEvent(&press);

  int downs = 0;
  for (const PlatformEvent& event : window->pollEvents())
    if (const auto* pointer = std::get_if<PointerEvent>(&event); pointer && pointer->phase == PointerPhase::Down) ++downs;
  EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace engine

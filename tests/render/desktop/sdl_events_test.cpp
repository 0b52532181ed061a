/*
 * Feeds hand-built SDL events to PointerTracker::translate and checks the platform event, or the
 * lack of one, that comes back. Each test keeps one tracker for an ordered run of events, because
 * the answer depends on what came before: motion counts only during a press, and another finger
 * only once the first has lifted. Every call passes the same surface, whose pixels are twice its
 * points, so a lost scale or vertical flip shows up in the expected positions.
 */
#include "engine/backends/desktop/sdl_events.h"

#include <gtest/gtest.h>

#include <optional>
#include <variant>

namespace engine {
namespace {

// A high-DPI window: 540×960 points, 1080×1920 pixels.
const SurfaceSize kSurface{{540, 960}, {1080, 1920}};

// Mouse coordinates are window points from the top-left, y downwards. Passing SDL_TOUCH_MOUSEID as
// which makes the event look like the mouse copy of a touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike the mouse, a finger's x and y are fractions of the window from its top-left, so they
// scale straight to pixels: 0.25, 0.25 becomes 0.25 * 1080 = 270 and (1 - 0.25) * 1920 = 1440.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat;
  return e;
}

// Gives nullopt both for no event and for an event of another kind. Checks that nothing at all
// comes out therefore use has_value() on the raw result, where a stray event of another kind would
// still show.
std::optional<PointerEvent> asPointer(const std::optional<PlatformEvent>& event) {
  if (!event) return std::nullopt;
  if (const auto* p = std::get_if<PointerEvent>(&*event)) return *p;
  return std::nullopt;
}

TEST(SdlEvents, MousePressIsAPointerInPixelsFromTheBottomLeft) {
  PointerTracker tracker;
  EXPECT_FALSE(tracker.translate(mouseMotion(10, 10), kSurface).has_value());  // hovering is not dragging
  const auto down = asPointer(tracker.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240), kSurface));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->phase, PointerPhase::Down);
  // 270 * 2 = 540 across, and (960 - 240) * 2 = 1440 up from the bottom.
  EXPECT_EQ(down->position, glm::vec2(540.0f, 1440.0f));
  const auto move = asPointer(tracker.translate(mouseMotion(0, 960), kSurface));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->phase, PointerPhase::Move);
  EXPECT_EQ(move->position, glm::vec2(0.0f, 0.0f));
  const auto up = asPointer(tracker.translate(mouseButton(SDL_MOUSEBUTTONUP, 540, 0), kSurface));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->phase, PointerPhase::Up);
  EXPECT_EQ(up->position, glm::vec2(1080.0f, 1920.0f));
  // The press has already ended, so a second release has nothing to finish.
  EXPECT_FALSE(tracker.translate(mouseButton(SDL_MOUSEBUTTONUP, 5, 5), kSurface).has_value());
  EXPECT_FALSE(tracker.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), kSurface).has_value());
}

// SDL reports a touch twice, as a finger and as a mouse with the touch id: it must count once.
TEST(SdlEvents, ATouchCountsOnceAndOnlyTheFirstFinger) {
  PointerTracker tracker;
  const auto down = asPointer(tracker.translate(finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), kSurface));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->position, glm::vec2(270.0f, 1440.0f));
  // The same spot as the finger: 0.25 * 540 = 135 and 0.25 * 960 = 240 points.
  EXPECT_FALSE(tracker.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID), kSurface).has_value());
  EXPECT_FALSE(tracker.translate(mouseMotion(140, 240, SDL_TOUCH_MOUSEID), kSurface).has_value());

  // Finger 8 is ignored from press to lift, and its lift must not end finger 7's drag, which the
  // move below confirms.
  EXPECT_FALSE(tracker.translate(finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), kSurface).has_value());
  EXPECT_FALSE(tracker.translate(finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), kSurface).has_value());
  EXPECT_FALSE(tracker.translate(finger(SDL_FINGERUP, 8, 0.8f, 0.8f), kSurface).has_value());

  const auto move = asPointer(tracker.translate(finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kSurface));
  ASSERT_TRUE(move);
  EXPECT_EQ(move->phase, PointerPhase::Move);
  const auto up = asPointer(tracker.translate(finger(SDL_FINGERUP, 7, 0.5f, 1.0f), kSurface));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->phase, PointerPhase::Up);
  EXPECT_EQ(up->position, glm::vec2(540.0f, 0.0f));
  // The mouse copy of the lift arrives after the finger's own and must not give a second Up.
  EXPECT_FALSE(tracker.translate(mouseButton(SDL_MOUSEBUTTONUP, 270, 960, SDL_TOUCH_MOUSEID), kSurface).has_value());

  // With the finger lifted, the next finger is the pointer.
  EXPECT_TRUE(asPointer(tracker.translate(finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kSurface)));
}

TEST(SdlEvents, KeysWindowAndQuit) {
  PointerTracker tracker;
  const auto back = tracker.translate(key(SDLK_ESCAPE), kSurface);
  ASSERT_TRUE(back && std::holds_alternative<KeyEvent>(*back));
  EXPECT_EQ(std::get<KeyEvent>(*back).key, Key::Back);
  const auto acBack = tracker.translate(key(SDLK_AC_BACK), kSurface);
  ASSERT_TRUE(acBack && std::holds_alternative<KeyEvent>(*acBack));
  EXPECT_FALSE(tracker.translate(key(SDLK_ESCAPE, 1), kSurface).has_value());  // auto-repeat
  EXPECT_FALSE(tracker.translate(key(SDLK_a), kSurface).has_value());

  SDL_Event resized{};
  resized.type = SDL_WINDOWEVENT;
  resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The event carries no size here, so the expected 1080 by 1920 can only come from the surface's
  // pixels, not its points.
  const auto resize = tracker.translate(resized, kSurface);
  ASSERT_TRUE(resize && std::holds_alternative<ResizeEvent>(*resize));
  EXPECT_EQ(std::get<ResizeEvent>(*resize).width, 1080);
  EXPECT_EQ(std::get<ResizeEvent>(*resize).height, 1920);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  const auto q = tracker.translate(quit, kSurface);
  EXPECT_TRUE(q && std::holds_alternative<QuitEvent>(*q));
}

// Leaving the game and coming back, as a desktop and a phone's system say it.
TEST(SdlEvents, MinimisingOrTheBackgroundPutsTheGameToSleep) {
  const struct {
    Uint32 type;
    Uint8 windowEvent;
    std::optional<bool> asleep;  // nullopt: no event for the game
  } cases[] = {
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
      {SDL_APP_WILLENTERBACKGROUND, 0, true},
      {SDL_APP_DIDENTERFOREGROUND, 0, false},
      {SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, std::nullopt},  // still on screen
  };
  PointerTracker tracker;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << "/" << int(c.windowEvent));
    SDL_Event event{};
    event.type = c.type;
    event.window.event = c.windowEvent;
    const auto got = tracker.translate(event, kSurface);
    // Tests whether a value is present, not the value itself: the rows that wake the game hold
    // false and still go on to the checks below.
    if (!c.asleep) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got && std::holds_alternative<SleepEvent>(*got));
    EXPECT_EQ(std::get<SleepEvent>(*got).asleep, *c.asleep);
  }
}

}  // namespace
}  // namespace engine

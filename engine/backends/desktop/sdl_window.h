#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (ES 3.0 in the browser build),
// portrait by default, resizable, high-DPI aware, with frame pacing to a target rate.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/backends/desktop/partial_present.h"
#include "engine/backends/desktop/sdl_events.h"
#include "engine/input/platform_events.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
  std::string title;
  int width = 540;  // window coordinates; the drawable may have more pixels on high-DPI screens
  int height = 960;
  bool fullscreen = false;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  int targetFps = 60;  // 0 or less: as fast as the swap allows
  bool hidden = false;

  // A hidden window of exactly this many pixels, drawn as fast as it can: for programs that
  // take pictures (tools, window tests, benchmarks) rather than show them.
  static WindowOptions forPictures(int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    o.hidden = true;
    o.highDpi = false;
    o.vsync = false;
    return o;
  }
};

class SdlWindow {
 public:
  // nullptr, with the reason in the log, when there is no display or no suitable GL context.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  std::vector<PlatformEvent> pollEvents();
  // Whether the window lost its picture (uncovered, restored) since the last call.
  bool takeExposed() { return std::exchange(exposed_, false); }
  // Shows the frame, then waits out the rest of the frame time if the swap did not. Given the
  // parts the frame changed (window pixels), only those are shown where the window system can,
  // without a swap; the window must still show the frame before, so not after it lost its picture.
  void present(const std::optional<std::vector<PixelBox>>& changed = std::nullopt);
  // Draws nothing and sleeps until the next frame is due or an event arrives.
  void idle();

  // Presents since the back buffer last held the picture shown (partial_present.h); 0: unknown.
  // Parts shown without a swap leave it holding the last one.
  int backBufferAge() const { return partsShown_ ? 1 : partial_.backBufferAge(); }

  glm::ivec2 drawableSize() const;
  // Drawable pixels per window coordinate: 1, or more on a high-density screen.
  float pixelRatio() const;
  void setFullscreen(bool on);
  // Keeps the display from dimming and sleeping while the game runs; off gives the system's setting.
  void keepAwake(bool on);
  void setTargetFps(int fps) { targetFps_ = fps; }

 private:
  struct Handles;
  SdlWindow(std::unique_ptr<Handles> handles, int targetFps, PartialPresent partial);
  SurfaceSize surfaceSize() const;
  void pace(bool wakeOnEvents);

  std::unique_ptr<Handles> handles_;
  PartialPresent partial_;
  bool partsShown_ = false;  // the last present showed parts, without a swap
  PointerTracker pointer_;
  int targetFps_ = 60;
  unsigned long long lastPresent_ = 0;  // where the current frame's time began
  bool exposed_ = false;
  std::optional<SDL_Event> woke_;  // the event that ended an idle frame's sleep
};

}  // namespace engine

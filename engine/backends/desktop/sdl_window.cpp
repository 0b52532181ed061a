#include "engine/backends/desktop/sdl_window.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/backends/desktop/gl_api.h"
#include "engine/backends/desktop/sdl_library.h"
#include "engine/log.h"

namespace engine {
namespace {

#if defined(__EMSCRIPTEN__)
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

}  // namespace

// SDL's window and context, released in the right order, and the video subsystem with them.
struct SdlWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Also runs when opening fails halfway, hence the null checks. The context goes before the
  // window it was made for, and the subsystem last.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
  if (std::string why = loadSdl(); !why.empty()) {
    Log::error("SdlWindow: no SDL2: " + why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::error(std::string("SdlWindow: no video: ") + SDL_GetError());
    return nullptr;
  }
  auto handles = std::make_unique<Handles>();
  if constexpr (gl::kEmbedded) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws off-screen with its own depth
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  handles->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                     options.height, flags);
  if (!handles->window) {
    Log::error(std::string("SdlWindow: cannot open a window: ") + SDL_GetError());
    return nullptr;
  }
  handles->context = SDL_GL_CreateContext(handles->window);
  if (!handles->context) {
    Log::error(std::string("SdlWindow: no OpenGL context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(handles->window, handles->context);
  if (std::string why = loadGl(); !why.empty()) {
    Log::error("SdlWindow: " + why);
    return nullptr;
  }
  if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync)
    Log::info("SdlWindow: no vsync here; frames are paced by the clock");
  Log::info(std::string("SdlWindow: OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return std::unique_ptr<SdlWindow>(
      new SdlWindow(std::move(handles), options.targetFps, PartialPresent::ofCurrentContext()));
}

SdlWindow::SdlWindow(std::unique_ptr<Handles> handles, int targetFps, PartialPresent partial)
    : handles_(std::move(handles)),
      partial_(std::move(partial)),
      targetFps_(targetFps),
      lastPresent_(SDL_GetPerformanceCounter()) {}

// Defined here because Handles is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
SdlWindow::~SdlWindow() = default;

SurfaceSize SdlWindow::surfaceSize() const {
  SurfaceSize size;
  SDL_GetWindowSize(handles_->window, &size.window.x, &size.window.y);
  size.drawable = drawableSize();
  return size;
}

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size{0};
  SDL_GL_GetDrawableSize(handles_->window, &size.x, &size.y);
  return size;
}

float SdlWindow::pixelRatio() const {
  const SurfaceSize size = surfaceSize();
  return size.window.x > 0 ? static_cast<float>(size.drawable.x) / static_cast<float>(size.window.x) : 1.f;
}

std::vector<PlatformEvent> SdlWindow::pollEvents() {
  std::vector<PlatformEvent> events;
  const auto take = [&](const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
         event.window.event == SDL_WINDOWEVENT_RESTORED))
      exposed_ = true;
    if (auto translated = pointer_.translate(event, surfaceSize())) events.push_back(*translated);
  };
  if (woke_) take(*std::exchange(woke_, std::nullopt));
  // Everything queued, to the end: a poll stops at the marker an earlier wait may have left
  // in the queue, and what was queued after it (a pushed or just-read tap) came a frame late.
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) take(event);
  return events;
}

void SdlWindow::present(const std::optional<std::vector<PixelBox>>& changed) {
  partsShown_ = changed && partial_.canShowParts();
  if (partsShown_)
    partial_.showParts(*changed);
  else
    SDL_GL_SwapWindow(handles_->window);
  pace(false);
}

void SdlWindow::idle() { pace(true); }

void SdlWindow::pace(bool wakeOnEvents) {
  // A browser calls each frame at its own pace, and waiting there would only stall the page.
  if (targetFps_ <= 0 || kBrowser) {
    lastPresent_ = SDL_GetPerformanceCounter();
    return;
  }
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto frameTicks = static_cast<unsigned long long>(frequency / targetFps_);
  const unsigned long long deadline = lastPresent_ + frameTicks;
  unsigned long long now = SDL_GetPerformanceCounter();
  if (now >= deadline) {
    // Late: start the next frame from now instead of rushing to catch up.
    lastPresent_ = now;
    return;
  }
  const double waitMs = static_cast<double>(deadline - now) * 1000.0 / frequency;
  if (wakeOnEvents) {
    // Nothing to show: sleep through the frame, up to the deadline, unless an event comes
    // first. It is held for the next frame, which then starts at once. (Waiting without taking
    // it would leave the queue's own marker before it, and it would come a frame late.)
    if (SDL_Event event; SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(waitMs))) == 1) woke_ = event;
    now = SDL_GetPerformanceCounter();
    lastPresent_ = now >= deadline ? deadline : now;
    return;
  }
  // Slept to the deadline rather than spun out to it: the spin kept a core busy for the last
  // millisecond of every frame drawn.
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(waitMs));
  lastPresent_ = deadline;
}

void SdlWindow::setFullscreen(bool on) {
  SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::keepAwake(bool on) {
  if (on) SDL_DisableScreenSaver(); else SDL_EnableScreenSaver();
}

}  // namespace engine

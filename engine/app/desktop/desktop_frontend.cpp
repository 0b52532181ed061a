#include "engine/app/desktop/desktop_frontend.h"

#include <cstdlib>
#include <variant>

#include "engine/app/desktop/desktop_services.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

constexpr glm::ivec2 kPortrait{540, 960};

bool hasDisplay() {
#if defined(__linux__)
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<DesktopFrontend> DesktopFrontend::open(const LaunchOptions& options, std::string& whyNot) {
  if (!hasDisplay()) {
    whyNot = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  WindowOptions window;
  const glm::ivec2 size = options.size.value_or(kPortrait);
  window.width = size.x;
  window.height = size.y;
  window.fullscreen = options.fullscreen;
  auto sdl = SdlWindow::open(window);
  if (!sdl) {
    whyNot = "the window could not open (see the log above)";
    return nullptr;
  }
  GlRendererOptions rendering;
  rendering.msaaSamples = 4;
  auto renderer = GlRenderer::create(rendering);
  if (!renderer) {
    whyNot = "the renderer could not start (see the log above)";
    return nullptr;
  }
  return std::unique_ptr<DesktopFrontend>(new DesktopFrontend(std::move(sdl), std::move(renderer)));
}

DesktopFrontend::DesktopFrontend(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer)
    : window_(std::move(window)), renderer_(std::move(renderer)) {}

DesktopFrontend::~DesktopFrontend() = default;

glm::ivec2 DesktopFrontend::screenSize() const { return window_->drawableSize(); }

void DesktopFrontend::installServices(Engine& engine) {
  // The render target is the window's drawable and is copied to it pixel for pixel, so a
  // smaller resolution (asked for on slow phones) would only fill a corner: the window's
  // size wins, and a resize of the window changes the screen.
  engine.service<Screen>().onResolutionRequest = [](int w, int h, bool) {
    Log::info("Desktop: keeping the window's size instead of " + std::to_string(w) + "x" + std::to_string(h));
  };
  installDesktopServices(engine);
}

std::optional<double> DesktopFrontend::beginFrame(Engine& engine) {
  Input& input = engine.service<Input>();
  Screen& screen = engine.service<Screen>();
  for (const PlatformEvent& event : window_->pollEvents()) {
    if (std::holds_alternative<QuitEvent>(event)) return std::nullopt;
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
      screen.width = resize->width;
      screen.height = resize->height;
    } else {
      input.push(event);
    }
  }
  const int wanted = screen.targetFrameRate > 0 ? screen.targetFrameRate : 60;
  if (wanted != pacedFps_) window_->setTargetFps(pacedFps_ = wanted);

  const auto now = std::chrono::steady_clock::now();
  const double seconds = firstFrame_ ? 1.0 / pacedFps_ : std::chrono::duration<double>(now - lastFrame_).count();
  firstFrame_ = false;
  lastFrame_ = now;
  return seconds;
}

void DesktopFrontend::endFrame(Engine& engine) {
  const Screen& screen = engine.service<Screen>();
  static const DrawList kNothing;
  const FrameDrawList* frame = engine.find<FrameDrawList>();
  renderer_->render(frame ? frame->list : kNothing, screen.width, screen.height);
  window_->present();
}

std::function<std::string(const std::string& file)> DesktopFrontend::screenshots() {
  return [this](const std::string& file) {
    return saveScreenshot(*renderer_, file) ? std::string() : "could not write " + file + " (see the log above)";
  };
}

}  // namespace engine

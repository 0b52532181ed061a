#include "engine/app/desktop/desktop_frontend.h"

#include <time.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <thread>
#include <variant>

#include "engine/app/desktop/desktop_services.h"
#include "engine/app/driver_commands.h"
#include "engine/app/frame_pacing.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_library.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/content_dir.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/screenshot.h"

namespace engine {
namespace {

constexpr glm::ivec2 kPortrait{540, 960};

std::string sizeText(glm::ivec2 size) { return std::to_string(size.x) + "x" + std::to_string(size.y); }

// Requests beyond what the GL can draw into are cut down to it, axis by axis.
glm::ivec2 withinLimits(glm::ivec2 wanted, glm::ivec2 largest) {
  // A limit of zero or less on either axis counts as no limit. Otherwise 5000x1000 under a limit
  // of 4096x4096 becomes 4096x1000, so the proportions can change.
  if (largest.x <= 0 || largest.y <= 0) return wanted;
  const glm::ivec2 size = glm::min(wanted, largest);
  if (size != wanted)
    Log::warning("Desktop: a render target of " + sizeText(wanted) + " is larger than the GL allows; drawing at " +
                 sizeText(size));
  return size;
}

void showTarget(Screen& screen, const RenderTargetSize& size) {
  screen.width = size.target().x;
  screen.height = size.target().y;
}

// Seconds since this process started, from the kernel's record of its start; nullopt where
// there is none to read.
std::optional<double> secondsSinceProcessStart() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long startTicks = 0;
  timespec now{};
  if (!(fields >> startTicks) || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return std::nullopt;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9 - static_cast<double>(startTicks) / ticks;
#else
  return std::nullopt;
#endif
}

// The baked atlases and the textures made of them, read off the main thread while the window
// and its GL open.
struct ReadAtlases {
  std::optional<UiAtlases> atlases;
  std::optional<AtlasTextures> textures;
  std::string whyNot;  // why there are no baked atlases, for the main thread to log
};

std::future<ReadAtlases> readAtlasesMeanwhile(const std::optional<std::filesystem::path>& contentDir) {
#if defined(__EMSCRIPTEN__)
  constexpr auto kPolicy = std::launch::deferred;  // a page has one thread: read when asked for
#else
  constexpr auto kPolicy = std::launch::async;
#endif
  std::string noContent;
  return std::async(kPolicy, [dir = findContentDir(contentDir, noContent)] {
    ReadAtlases read;
    if (dir) read.atlases = readBakedAtlases(*dir / kBakedFolder, read.whyNot);
    if (read.atlases) read.textures = GlRenderer::prepareTextures(*read.atlases);
    return read;
  });
}

// What a start reads once (the atlases' files and pictures, the clips' bytes) is freed in
// blocks of megabytes, some by other threads than the one that made them. The C library would
// keep such blocks for later use once it has freed one; given back at once they leave the
// window's peak memory where the start put it.
void giveLargeBlocksBack() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

bool hasDisplay() {
#if defined(__linux__)
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as not set.
  return (x11 && *x11) || (wayland && *wayland);
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<DesktopFrontend> DesktopFrontend::open(const LaunchOptions& options, LabelPainter paintLabel,
                                                       PicturePainter paintPicture, std::span<const SpriteDef> sprites,
                                                       std::string& whyNot) {
  if (!hasDisplay()) {
    whyNot = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  giveLargeBlocksBack();
  if (std::string why = loadSdl(); !why.empty()) {
    whyNot = "SDL2 could not be loaded (" + why + ")";
    return nullptr;
  }
  std::future<ReadAtlases> reading = readAtlasesMeanwhile(options.contentDir);
  WindowOptions window;
  window.title = options.title;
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
  rendering.pixelRatio = sdl->pixelRatio();
  rendering.paintLabel = std::move(paintLabel);
  ReadAtlases read = reading.get();
  if (!read.atlases && !read.whyNot.empty()) Log::warning("Baked atlases: " + read.whyNot);
  rendering.atlases = paintedUnlessBaked(std::move(read.atlases), sprites);
  rendering.paintPicture = std::move(paintPicture);
#if defined(__EMSCRIPTEN__)
  // A page shows its own loading cover while the game boots, and the frames under it are not
  // drawn (browser_run.cpp): the shaders are compiled in those, not before the first.
  rendering.programsLater = true;
#endif
  auto renderer = GlRenderer::create(rendering, std::move(read.textures));
  if (!renderer) {
    whyNot = "the renderer could not start (see the log above)";
    return nullptr;
  }
  return std::unique_ptr<DesktopFrontend>(
      new DesktopFrontend(std::move(sdl), std::move(renderer), options.fullscreen));
}

// size_ reads the window through window_, not through the parameter, which has been moved from by
// then; this relies on window_ being declared before size_.
DesktopFrontend::DesktopFrontend(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer,
                                 bool fullscreen)
    : window_(std::move(window)),
      renderer_(std::move(renderer)),
      fullscreen_(fullscreen),
      size_(std::make_shared<RenderTargetSize>(window_->drawableSize())) {}

// Defined here because the header only declares SdlWindow and GlRenderer, and deleting them needs
// the full types.
DesktopFrontend::~DesktopFrontend() = default;

glm::ivec2 DesktopFrontend::screenSize() const { return size_->target(); }

void DesktopFrontend::installServices(Engine& engine) {
  Screen& screen = engine.service<Screen>();
  showTarget(screen, *size_);
  // The hook belongs to the screen, so the reference to it lives as long as the hook.
  screen.onResolutionRequest = [&screen, size = std::weak_ptr(size_), largest = renderer_->maxTargetSize(),
                                fullscreen = fullscreen_](int w, int h, bool) {
    const auto target = size.lock();
    if (!target) return;  // the window has closed
    target->request(withinLimits({w, h}, largest));
    screen.fullscreen = fullscreen;
    showTarget(screen, *target);
    Log::info(target->requested() ? "Desktop: drawing at " + sizeText(target->target()) + ", stretched over the window's " +
                                        sizeText(target->window())
                                  : "Desktop: drawing at the window's size, " + sizeText(target->window()));
  };
  installDesktopServices(engine);
  // How many frames were drawn and how many kept the picture that stood, for measurements.
  engine.service<DriverCommands>().add("frames", "frames", [&pacing = engine.service<FramePacing>()](const auto&) {
    return DriverReply::success({{"drawn", pacing.framesDrawn()}, {"kept", pacing.framesKept()}});
  });
}

std::optional<double> DesktopFrontend::beginFrame(Engine& engine) {
  Input& input = engine.service<Input>();
  Screen& screen = engine.service<Screen>();
  const std::vector<PlatformEvent> events = window_->pollEvents();
  if (!events.empty()) engine.service<FramePacing>().input(engine.time().realTime);
  for (const PlatformEvent& event : events) {
    if (std::holds_alternative<QuitEvent>(event)) return std::nullopt;
    if (const auto* sleep = std::get_if<SleepEvent>(&event)) {
      engine.service<Application>().setAsleep(sleep->asleep);
    } else if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
      size_->resizeWindow({resize->width, resize->height});
      showTarget(screen, *size_);
    } else if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
      const glm::ivec2 target(screen.width, screen.height);
      input.push(PointerEvent{pointer->phase, windowToTarget(pointer->position, size_->frame(), target)});
    } else {
      input.push(event);
    }
  }
  const int wanted = screen.targetFrameRate > 0 ? screen.targetFrameRate : 60;
  if (wanted != pacedFps_) window_->setTargetFps(pacedFps_ = wanted);
  // A desktop has no time-out of its own to set: "never sleep" holds the screen saver off.
  const bool awake = screen.keepAwake;
  if (keptAwake_ != awake) window_->keepAwake(*(keptAwake_ = awake));

  if (engine.service<Application>().asleep()) {
    // Nothing runs until the player is back, and the time away is no frame's time.
    firstFrame_ = true;
#ifndef __EMSCRIPTEN__
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
#endif
  }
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
  // The surface as the GL has it now, which may change before its resize event arrives: a
  // picture drawn into the surface before it grew does not cover it.
  const FrameView view{frame ? &frame->list : &kNothing, {screen.width, screen.height}, window_->drawableSize(),
                       engine.time().realTime, window_->takeExposed()};
  FramePacing& pacing = engine.service<FramePacing>();
  if (!pacing.shouldDraw(view)) return window_->idle();
  renderer_->setWindowSize(size_->window());
  renderer_->setFrame(size_->frame().origin, size_->frame().size);
  renderer_->setBackBufferAge(window_->backBufferAge());
  renderer_->render(*view.list, screen.width, screen.height);
  // A window that lost its picture shows the whole frame again.
  window_->present(view.exposed ? std::nullopt : renderer_->windowChange());
  if (pacing.framesDrawn() == 0)
    if (const auto since = secondsSinceProcessStart())
      Log::info("Desktop: the first frame was shown " + std::to_string(static_cast<int>(*since * 1000)) +
                " ms after the process started");
  pacing.drawn(view);
}

void DesktopFrontend::prepareToDraw() { renderer_->buildAhead(); }

// The picture at the render target's size, as the game drew it.
std::function<std::string(const std::string& file)> DesktopFrontend::screenshots() {
  // The function holds `this` and must not be called once the frontend is gone. An empty string
  // means the file was written.
  return [this](const std::string& file) {
    return saveScreenshot(*renderer_, file) ? std::string() : "could not write " + file + " (see the log above)";
  };
}

}  // namespace engine

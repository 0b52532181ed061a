// Frame time of the OpenGL renderer at 1080×1920, for two frames: the game's own (the main
// scene booted to an order on the gameplay screen, as the screen tour reaches it, and the same
// order at the box with the products in the cart) and a synthetic one (600 products in an
// aisle plus a full UI screen). Needs a display; on a headless machine:
//   xvfb-run -a -s "-screen 0 1280x2000x24" build/release/bench_render [--quick]
// (--quick: the game's gameplay frame only, as a phone shows it, for comparing changes;
// LP_NUM_THREADS=1 is the steadiest figure, LP_NUM_THREADS=2 a small phone's share).
// Prints the median and the 90th percentile in milliseconds per frame, drawing and finishing on
// the GPU (Mesa's llvmpipe under Xvfb), with and without the copy to the window and the swap,
// and what was drawn: triangles, draw calls, meshes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/screen_tour.h"
#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "templates/products/product_label.h"
#include "templates/sample_frame.h"
#include "templates/store/main_scene.h"
#include "templates/sprites/game_sprites.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kProducts = 600;
constexpr int kGameMsaa = 4;  // as the desktop game asks for
// The screens the frames are timed for: 1080x1920 is a phone's, 3 device pixels a point (the
// game then draws without multisampling); the same pixels on a monitor, 1 a point, with it.
struct Display {
  const char* name;
  float pixelRatio;
};
constexpr Display kPhone{"phone, 3 px a point", 3.f}, kMonitor{"monitor, 1 px a point", 1.f};
constexpr int kWarmUp = 10, kFrames = 60;

struct Figures {
  double median = 0, p90 = 0;
  double cpu = 0;  // the process's CPU time per frame, every thread's summed: the work, however busy the machine
};

double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

template <typename Frame>
Figures time(Frame&& frame) {
  for (int i = 0; i < kWarmUp; ++i) frame();
  std::vector<double> ms;
  const double cpuStart = cpuMs();
  for (int i = 0; i < kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const double cpu = (cpuMs() - cpuStart) / kFrames;
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], cpu};
}

struct NamedFrame {
  const char* name;
  engine::DrawList list;
};

// The game's frames at the tour's stops named, in tour order; a stop that never comes is left
// out (and said).
std::vector<NamedFrame> gameFrames(std::initializer_list<std::string_view> stops) {
  engine::Engine engine;
  auto& screen = engine.service<engine::Screen>();
  screen.width = kWidth;
  screen.height = kHeight;
  buildMainScene(engine);
  ScreenTour tour(engine);
  std::vector<NamedFrame> frames;
  while (frames.size() < stops.size() && tour.next()) {
    if (std::find(stops.begin(), stops.end(), std::string_view(tour.name())) == stops.end()) continue;
    if (!tour.failure().empty()) {
      std::printf("bench_render: %s\n", tour.failure().c_str());
      continue;
    }
    frames.push_back({tour.name(), engine.service<engine::FrameDrawList>().list});
  }
  return frames;
}

// The list and a copy differing only where nothing shows (the alpha of the clear colour, which
// the clear does not use), handed out in turn: a renderer draws a frame like the one before only
// where it changed, so the same list over and over would time nothing.
class WholeFrames {
 public:
  explicit WholeFrames(const engine::DrawList& list) : lists_{list, list} { lists_[1].camera.clearColour.w *= 0.5f; }
  const engine::DrawList& next() { return lists_[turn_++ % 2]; }

 private:
  engine::DrawList lists_[2];
  unsigned turn_ = 0;
};

std::unique_ptr<engine::GlRenderer> renderer(int samples, bool present, float pixelRatio = 1.f) {
  engine::GlRendererOptions rendering;
  rendering.msaaSamples = samples;
  rendering.presentToWindow = present;
  rendering.pixelRatio = pixelRatio;
  rendering.paintLabel = paintProductLabel;
  rendering.atlases = gameAtlases();
  return engine::GlRenderer::create(rendering);
}

// Where the time goes: each layer alone, and the CPU's share (render without waiting for the GPU).
void timeParts(const engine::DrawList& list, int samples) {
  auto drawing = renderer(samples, false);
  engine::DrawList sceneOnly = list, uiOnly = list;
  sceneOnly.ui.clear();
  uiOnly.meshes.clear();
  uiOnly.particles.clear();
  const auto drawn = [&](const engine::DrawList& l) {
    WholeFrames frames(l);
    return time([&] {
      drawing->render(frames.next(), kWidth, kHeight);
      drawing->waitIdle();
    });
  };
  WholeFrames frames(list);
  const Figures cpu = time([&] { drawing->render(frames.next(), kWidth, kHeight); });
  drawing->waitIdle();
  const Figures scene = drawn(sceneOnly), ui = drawn(uiOnly), empty = drawn(engine::DrawList{});
  std::printf("    parts (CPU in brackets): scene %.2f ms (%.2f), UI %.2f ms (%.2f), empty frame %.2f ms (%.2f); "
              "the calling thread's share of a full frame %.2f ms\n",
              scene.median, scene.cpu, ui.median, ui.cpu, empty.median, empty.cpu, cpu.median);
}

bool timeFrame(engine::SdlWindow& window, const engine::DrawList& list, int samples, const Display& display) {
  auto drawing = renderer(samples, false, display.pixelRatio);
  if (!drawing) return false;
  WholeFrames frames(list);
  const Figures draw = time([&] {
    drawing->render(frames.next(), kWidth, kHeight);
    drawing->waitIdle();
  });
  const engine::RenderStats stats = drawing->lastStats();
  drawing = renderer(samples, true, display.pixelRatio);
  const Figures shown = time([&] {
    drawing->render(frames.next(), kWidth, kHeight);
    window.present();
    drawing->waitIdle();
  });
  std::printf("    %s, msaa %d asked, %d drawn: draw %.2f ms median (p90 %.2f, CPU %.2f); draw + present %.2f ms median (p90 %.2f, CPU %.2f)\n",
              display.name, samples, drawing->samplesFor(kWidth), draw.median, draw.p90, draw.cpu, shown.median, shown.p90, shown.cpu);
  std::printf("            %d triangles, %d draw calls, %d mesh instances, %d UI quads\n", stats.triangles,
              stats.drawCalls, stats.meshInstances, stats.uiQuads);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
  if (!std::getenv("DISPLAY")) {
    std::printf("bench_render: skipped, no display (run it under xvfb-run)\n");
    return 0;
  }
  engine::Log::setEcho(false);
  engine::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.highDpi = false;
  options.vsync = false;
  options.targetFps = 0;
  options.resizable = false;
  auto window = engine::SdlWindow::open(options);
  if (!window) {
    std::printf("bench_render: skipped, no GL window: %s\n", engine::Log::entries().empty() ? "" : engine::Log::entries().back().text.c_str());
    return 0;
  }
  const glm::ivec2 drawable = window->drawableSize();
  std::vector<NamedFrame> frames = quick ? gameFrames({"gameplay"}) : gameFrames({"gameplay", "box"});
  if (!quick) {
    SampleFrameOptions sample;
    sample.width = kWidth;
    sample.height = kHeight;
    sample.products = kProducts;
    frames.push_back({"sample aisle", sampleFrame(sample)});
  }
  for (const NamedFrame& frame : frames) {
    const engine::DrawList& list = frame.list;
    std::printf("bench_render: %s: %zu meshes, %zu particles, %zu UI items, %dx%d (window %dx%d)\n", frame.name,
                list.meshes.size(), list.particles.size(), list.ui.size(), kWidth, kHeight, drawable.x, drawable.y);
    if (!quick) timeParts(list, kGameMsaa);
    const std::pair<int, Display> cases[] = {{kGameMsaa, kPhone}, {kGameMsaa, kMonitor}, {0, kMonitor}};
    for (const auto& [samples, display] : cases) {
      if (quick && display.pixelRatio != kPhone.pixelRatio) break;
      if (!timeFrame(*window, list, samples, display)) {
        std::printf("bench_render: the renderer did not start\n");
        return 1;
      }
    }
  }
  return 0;
}

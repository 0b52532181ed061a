// What a resolution request saves on the desktop: a full frame (600 products and a UI screen)
// drawn into a target of a given share of a 1080×1920 window, then copied (or stretched) to
// the window and shown. 100 % is the path without a request. Needs a display:
//   xvfb-run -a -s "-screen 0 1280x2000x24" build/release/bench_stretched_target
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/log.h"
#include "templates/products/product_label.h"
#include "templates/sample_frame.h"
#include "templates/sprites/game_sprites.h"

namespace {

constexpr glm::ivec2 kWindow{1080, 1920};

struct Display {
  std::unique_ptr<engine::SdlWindow> window;
  std::unique_ptr<engine::GlRenderer> renderer;
};

// One window and renderer for every case; empty without a display.
Display& display() {
  static Display d = [] {
    Display made;
    if (!std::getenv("DISPLAY")) return made;
    engine::Log::setEcho(false);
    engine::WindowOptions options;
    options.width = kWindow.x;
    options.height = kWindow.y;
    options.highDpi = false;
    options.vsync = false;
    options.targetFps = 0;
    options.resizable = false;
    made.window = engine::SdlWindow::open(options);
    if (made.window) made.renderer = engine::GlRenderer::create({.msaaSamples = 4, .paintLabel = paintProductLabel, .paintPicture = {}, .atlases = gameAtlases()});
    return made;
  }();
  return d;
}

void BM_FrameAtTargetShare(benchmark::State& state) {
  Display& d = display();
  if (!d.renderer) {
    state.SkipWithError("no display or no GL window (run under xvfb-run)");
    return;
  }
  const double share = double(state.range(0)) / 100.0;
  const glm::ivec2 target(int(std::ceil(kWindow.x * share)), int(std::ceil(kWindow.y * share)));
  SampleFrameOptions sample;
  sample.width = target.x;
  sample.height = target.y;
  sample.products = 600;
  const engine::DrawList list = sampleFrame(sample);
  d.renderer->setWindowSize(d.window->drawableSize());
  for (auto _ : state) {
    d.renderer->render(list, target.x, target.y);
    d.window->present();
    d.renderer->waitIdle();
  }
  state.counters["target_px"] = double(target.x) * target.y;
}

}  // namespace

BENCHMARK(BM_FrameAtTargetShare)->Arg(100)->Arg(75)->Arg(50)->Arg(40)->UseRealTime()->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

BENCHMARK_MAIN();

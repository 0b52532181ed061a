// Frame time of the OpenGL renderer: 600 products in an aisle plus a full UI screen at 1080×1920.
// Needs a display; on a headless machine:
//   xvfb-run -a -s "-screen 0 1280x2000x24" build/release/bench_render [--quick]
// (--quick: the full frame without MSAA only, for comparing changes; LP_NUM_THREADS=1 is the
// steadiest figure).
// Prints the median and the 90th percentile in milliseconds per frame, drawing and finishing on
// the GPU (Mesa's llvmpipe under Xvfb), with and without the copy to the window and the swap.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/backends/desktop/gl_renderer.h"
#include "engine/backends/desktop/sdl_window.h"
#include "engine/log.h"
#include "templates/products/product_label.h"
#include "templates/sample_frame.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920, kProducts = 600;
constexpr int kWarmUp = 10, kFrames = 60;

struct Figures {
  double median = 0, p90 = 0;
};

Figures figures(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[ms.size() * 9 / 10]};
}

template <typename Frame>
Figures time(Frame&& frame) {
  for (int i = 0; i < kWarmUp; ++i) frame();
  std::vector<double> ms;
  for (int i = 0; i < kFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return figures(ms);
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
  SampleFrameOptions sample;
  sample.width = kWidth;
  sample.height = kHeight;
  sample.products = kProducts;
  const engine::DrawList list = sampleFrame(sample);
  const glm::ivec2 drawable = window->drawableSize();

  std::printf("bench_render: %zu meshes (%d products), %zu particles, %zu UI items, %dx%d (window %dx%d)\n",
              list.meshes.size(), kProducts, list.particles.size(), list.ui.size(), kWidth, kHeight, drawable.x, drawable.y);
  // Where the time goes: each layer alone, and the CPU's share (render without waiting for the GPU).
  if (!quick) {
    auto renderer = engine::GlRenderer::create({0, false, paintProductLabel});
    engine::DrawList sceneOnly = list, uiOnly = list;
    sceneOnly.ui.clear();
    uiOnly.meshes.clear();
    uiOnly.particles.clear();
    const auto drawn = [&](const engine::DrawList& l) {
      return time([&] {
        renderer->render(l, kWidth, kHeight);
        renderer->waitIdle();
      });
    };
    const Figures cpu = time([&] { renderer->render(list, kWidth, kHeight); });
    renderer->waitIdle();
    std::printf("  parts: scene %.2f ms, UI %.2f ms, empty frame %.2f ms, CPU side of a full frame %.2f ms\n",
                drawn(sceneOnly).median, drawn(uiOnly).median, drawn(engine::DrawList{}).median, cpu.median);
  }
  for (int samples : {0, 4}) {
    if (quick && samples > 0) break;
    engine::GlRendererOptions rendering;
    rendering.msaaSamples = samples;
    rendering.presentToWindow = false;
    rendering.paintLabel = paintProductLabel;
    auto renderer = engine::GlRenderer::create(rendering);
    if (!renderer) {
      std::printf("bench_render: the renderer did not start\n");
      return 1;
    }
    const Figures draw = time([&] {
      renderer->render(list, kWidth, kHeight);
      renderer->waitIdle();
    });
    renderer.reset();
    rendering.presentToWindow = true;
    renderer = engine::GlRenderer::create(rendering);
    const Figures shown = time([&] {
      renderer->render(list, kWidth, kHeight);
      window->present();
      renderer->waitIdle();
    });
    const engine::RenderStats stats = renderer->lastStats();
    std::printf("  msaa %d: draw %.2f ms median (p90 %.2f); draw + present %.2f ms median (p90 %.2f); %d draw calls, %d UI quads\n",
                samples, draw.median, draw.p90, shown.median, shown.p90, stats.drawCalls, stats.uiQuads);
  }
  return 0;
}

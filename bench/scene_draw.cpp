// The scene drawer's share of a frame: 600 labelled products on shelves and a full UI screen
// (about 50 images and texts under a canvas at 1080×1920) turned into the frame's draw list;
// and the UI pass's share of the texts: the list's texts laid out into glyph quads.
//   build/release/bench_scene_draw
// The list is reused, as in a running game: after the first frame nothing is allocated (the
// "allocs" counter: per frame, after the first).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/alloc_count.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/text_layout_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "templates/sprites/game_sprites.h"

namespace {

using engine::Vec2;
using engine::Vec3;

void addProducts(engine::Scene& scene) {
  for (int shelf = 0; shelf < 10; ++shelf) {
    auto& parent = scene.create("Shelf" + std::to_string(shelf));
    parent.transform().setPosition({float(shelf % 2) * 3.f - 1.5f, 0.f, float(shelf / 2) * 2.f});
    for (int i = 0; i < 60; ++i) {
      auto& product = scene.create("Product", &parent);
      product.transform().setLocalPosition({0.f, 0.2f + float(i / 12) * 0.4f, float(i % 12) * 0.25f});
      product.transform().setLocalScale({0.15f, 0.25f, 0.15f});
      auto& mesh = product.add<engine::MeshRenderer>();
      mesh.kind = engine::MeshKind(i % 4);
      mesh.texture = engine::SurfaceTexture::Label;
      mesh.labelText = i % 3 ? "CEREAL" : "ORANGE JUICE EXTRA";
    }
  }
  auto& eye = scene.create("Main Camera");
  eye.setTag("PrimaryCamera");
  eye.transform().setPosition({0.f, 1.7f, -3.f});
  eye.add<engine::Camera>();
}

void addScreen(engine::Scene& scene) {
  auto& root = scene.create("UI");
  auto& canvas = root.add<engine::ui::Canvas>();
  canvas.designSize = {1080.f, 1920.f};
  canvas.rect();
  for (int i = 0; i < 25; ++i) {
    auto& panel = scene.create("Panel", &root);
    auto& r = panel.add<engine::ui::Rect>();
    r.setSize({180.f, 120.f});
    r.setAnchoredPosition({float(i % 5) * 200.f - 400.f, float(i / 5) * 300.f - 600.f});
    auto& image = panel.add<engine::ui::Image>();
    image.cornerRadius = 20.f;
    image.sprite = i % 2 ? "coin" : "";
    auto& label = scene.create("Label", &panel);
    label.add<engine::ui::Rect>().stretch();
    label.add<engine::ui::Text>().text = "REWARD: +<sprite=22><color=#0AED40>150";
  }
}

struct Frame {
  Frame() : engine(options()) {
    engine::Log::setEcho(false);
    addProducts(engine.scene());
    addScreen(engine.scene());
    engine.frames(1);
  }
  static engine::EngineOptions options() {
    engine::EngineOptions o;
    o.screenWidth = 1080;
    o.screenHeight = 1920;
    return o;
  }
  engine::Engine engine;
  engine::SceneDrawer& drawer = engine.service<engine::SceneDrawer>();
  engine::DrawList& list = engine.service<engine::FrameDrawList>().list;
};

// Heap allocations per frame of `frame()`, over the benchmark's frames after the first.
template <class Step>
void countAllocations(benchmark::State& state, Step&& step) {
  step();
  const long before = alloc_count::allocations();
  long frames = 0;
  for (auto _ : state) {
    step();
    ++frames;
  }
  state.counters["allocs"] = double(alloc_count::allocations() - before) / double(std::max(frames, 1L));
}

void sceneDraw(benchmark::State& state) {
  Frame f;
  countAllocations(state, [&] {
    f.drawer.fill(f.list);
    benchmark::DoNotOptimize(f.list.meshes.data());
  });
  state.counters["meshes"] = double(f.list.meshes.size());
  state.counters["ui"] = double(f.list.ui.size());
}
BENCHMARK(sceneDraw)->Unit(benchmark::kMicrosecond);

// The UI pass's work on the texts of a steady frame: each text of the list laid out (or its
// layout found) and placed.
void uiText(benchmark::State& state) {
  Frame f;
  const auto font = engine::FontAtlas::load();
  if (!font) {
    state.SkipWithError("no font");
    return;
  }
  const engine::SpriteAtlas sprites(gameSprites());
  engine::TextLayoutCache cache;
  f.drawer.fill(f.list);
  size_t quads = 0;
  countAllocations(state, [&] {
    quads = 0;
    for (const engine::UiItem& item : f.list.ui)
      if (const auto* text = std::get_if<engine::UiText>(&item)) quads += cache.layout(*text, *font, &sprites).size();
    cache.endFrame();
    benchmark::DoNotOptimize(quads);
  });
  state.counters["quads"] = double(quads);
}
BENCHMARK(uiText)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

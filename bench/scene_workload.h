#pragma once
// The scene workload that the scene benchmarks share, so that peer engines can run the same:
// 600 objects in a 30 × 5 × 4 grid, each with one child, a repeating move (up 0.5 and
// forward 0.6 over 0.8–1.8 s, sine in-out, restarting from its start) and a routine that
// waits a random 0.1–0.5 s of game time and counts its wake-ups; 12 UI screens of 15 rows
// (a text and a button), one shown at a time, switching every 50 frames and changing one
// text. Frames are stepped at a fixed 1/60 s as fast as the machine goes.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"

namespace scene_workload {

using engine::Vec2;
using engine::Vec3;

constexpr int kColumns = 30, kRows = 5, kLayers = 4;
constexpr int kObjects = kColumns * kRows * kLayers;
constexpr float kSpacing = 1.5f;
constexpr int kScreens = 12, kScreenRows = 15, kFramesPerScreen = 50;
constexpr int kFrames = 600;
constexpr double kFrameSeconds = 1.0 / 60;

inline long gWakeUps = 0;

// Loops for ever: a random wait in game time, then one wake-up counted.
class Sleeper final : public engine::Cloneable<Sleeper> {
 public:
  void onBegin() override { startRoutine(loop()); }

 private:
  static engine::Routine loop() {
    auto& random = engine::Engine::current().service<engine::Random>();
    for (;;) {
      co_await engine::waitSeconds(random.range(0.1f, 0.5f));
      ++gWakeUps;
    }
  }
};

// Shows one screen at a time, the next one every `kFramesPerScreen` frames, and rewrites the
// first row's text of the screen it shows.
class ScreenSwitcher final : public engine::Cloneable<ScreenSwitcher> {
 public:
  std::vector<engine::Ref<engine::SceneObject>> screens;
  std::vector<engine::Ref<engine::ui::Text>> firstRows;

  void onFrame() override {
    if (++frame_ < kFramesPerScreen) return;
    frame_ = 0;
    screens.at(shown_)->setActive(false);
    shown_ = (shown_ + 1) % screens.size();
    screens.at(shown_)->setActive(true);
    // Written in place: the text keeps its buffer, as a label updated every visit would.
    std::string& text = firstRows.at(shown_)->text;
    const int n = std::snprintf(label_.data(), label_.size(), "Visit %d", ++visits_);
    text.assign(label_.data(), size_t(std::max(n, 0)));
  }

  void visitRefs(engine::RefVisitor& visit) override {
    visit(screens);
    visit(firstRows);
  }

 private:
  int frame_ = 0;
  size_t shown_ = 0;
  int visits_ = 0;
  std::array<char, 16> label_{};
};

// A rectangle under `parent`, anchored at its parent's lower-left corner.
inline engine::SceneObject& box(engine::Scene& scene, const char* name, engine::SceneObject& parent, Vec2 at,
                                Vec2 size) {
  auto& o = scene.create(name, &parent);
  auto& r = o.add<engine::ui::Rect>();
  r.setAnchors(Vec2(0.f), Vec2(0.f));
  r.setOrigin(Vec2(0.f));
  r.setSize(size);
  r.setAnchoredPosition(at);
  return o;
}

inline void buildScreens(engine::Scene& scene) {
  auto& canvasObject = scene.create("Canvas");
  canvasObject.add<engine::ui::Canvas>().refresh();
  auto& switcher = canvasObject.add<ScreenSwitcher>();
  for (int s = 0; s < kScreens; ++s) {
    auto& screen = box(scene, "Screen", canvasObject, Vec2(0.f), Vec2(720.f, 1280.f));
    switcher.screens.emplace_back(screen);
    for (int row = 0; row < kScreenRows; ++row) {
      const float y = 1200.f - 80.f * float(row);
      auto& label = box(scene, "Label", screen, Vec2(40.f, y), Vec2(400.f, 60.f));
      auto& text = label.add<engine::ui::Text>();
      text.text = "Row " + std::to_string(row);
      text.text.reserve(32);
      if (row == 0) switcher.firstRows.emplace_back(text);
      auto& button = box(scene, "Button", screen, Vec2(480.f, y), Vec2(200.f, 60.f));
      button.add<engine::ui::Image>();
      button.add<engine::ui::Button>();
    }
    screen.setActive(s == 0);
  }
}

// The grid; `extra` adds what a variant needs on each object (physics bodies, for one).
template <class Extra>
void buildGrid(engine::Engine& engine, Extra&& extra) {
  auto& scene = engine.scene();
  auto& tweens = engine.service<engine::Tweens>();
  auto& random = engine.service<engine::Random>();
  for (int x = 0; x < kColumns; ++x)
    for (int y = 0; y < kRows; ++y)
      for (int z = 0; z < kLayers; ++z) {
        auto& o = scene.create("Cell");
        const Vec3 at(float(x) * kSpacing, float(y) * kSpacing, float(z) * kSpacing);
        o.transform().setPosition(at);
        scene.create("Child", &o).transform().setLocalPosition({0, 0.5f, 0});
        o.add<Sleeper>();
        extra(o);
        tweens.move(o, at + Vec3(0, 0.5f, 0.6f), random.range(0.8f, 1.8f),
                    {.ease = engine::Ease::InOutSine, .loops = -1, .loop = engine::Loop::Restart});
      }
}

template <class Extra>
void build(engine::Engine& engine, Extra&& extra) {
  buildGrid(engine, extra);
  buildScreens(engine.scene());
}

inline double microseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

}  // namespace scene_workload

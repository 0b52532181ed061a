// The frame loop's drawing decision: a frame is drawn when its picture would differ from the one
// shown, and slow ambient motion alone is drawn at a gentler rate unless something is lively.
#include "engine/app/frame_pacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Fixture {
  engine::Engine engine;
  engine::FramePacing& pacing = engine.service<engine::FramePacing>();
  engine::DrawList list;
  glm::ivec2 target{540, 960}, window{540, 960};
  double now = 10;
  bool exposed = false;

  engine::FrameView view() const { return {&list, target, window, now, exposed}; }
  // One frame: whether it was drawn.
  bool frame() {
    const engine::FrameView v = view();
    const bool draw = pacing.shouldDraw(v);
    if (draw) pacing.drawn(v);
    exposed = false;
    now += kFrame;
    return draw;
  }
  void moveSomething() { list.camera.position.x += 0.01f; }
};

TEST(FramePacing, DrawsWhatChangedAndKeepsWhatStood) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> change;
    bool drawn;
  };
  const Case cases[] = {
      {"nothing changed", [](Fixture&) {}, false},
      {"the camera moved", [](Fixture& f) { f.moveSomething(); }, true},
      {"a text changed", [](Fixture& f) {
         engine::UiText text;
         text.text = "Loading.";
         f.list.ui.emplace_back(text);
       }, true},
      {"the target was resized", [](Fixture& f) { f.target = {270, 480}; }, true},
      {"the window was resized", [](Fixture& f) { f.window = {600, 1000}; }, true},
      {"the window lost its picture", [](Fixture& f) { f.exposed = true; }, true},
      {"ambient motion after a still spell", [](Fixture& f) { f.pacing.ambientMotion(); f.moveSomething(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    EXPECT_TRUE(f.frame()) << "the first frame is always drawn";
    EXPECT_FALSE(f.frame());
    c.change(f);
    EXPECT_EQ(f.frame(), c.drawn);
    EXPECT_FALSE(f.frame()) << "and then it stands";
  }
}

// Plays a state of `seconds`, looping or not, on a new object.
void playAnimation(Fixture& f, bool loop) {
  auto& player = f.engine.scene().create("Animated").add<engine::AnimationPlayer>();
  player.addState("Move", 5.f, loop);
  player.play("Move");
}

// A turning preview or a looping animation alone is drawn every other frame (30 a second at
// 60); with a player's input, a tween or an animation that ends under way, every frame.
TEST(FramePacing, AmbientMotionAloneIsDrawnAtHalfRate) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> setUp;
    bool announced;  // the moving component says its motion is ambient
    int drawnOfSixty;
  };
  const Case cases[] = {
      {"a turning preview alone", [](Fixture&) {}, true, 30},
      {"a looping animation alone", [](Fixture& f) { playAnimation(f, true); }, false, 30},
      {"something moving unannounced", [](Fixture&) {}, false, 60},
      {"after input", [](Fixture& f) { f.pacing.input(f.now); }, true, 60},
      {"with a tween running",
       [](Fixture& f) {
         engine::SceneObject& o = f.engine.scene().create("Mover");
         engine::tweens().move(o, engine::Vec3(1.f), 10.0);
       },
       true, 60},
      {"with an animation that ends", [](Fixture& f) { playAnimation(f, false); }, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.frame();
    f.now += 5;  // a still spell
    c.setUp(f);
    int drawn = 0;
    for (int i = 0; i < 60; ++i) {
      if (c.announced) f.pacing.ambientMotion();
      f.moveSomething();
      drawn += f.frame() ? 1 : 0;
    }
    EXPECT_EQ(drawn, c.drawnOfSixty);
  }
  Fixture f;
  f.frame();
  f.pacing.input(f.now);
  f.now += engine::FramePacing::kLivelyAfterInput + kFrame;
  f.pacing.ambientMotion();
  f.moveSomething();
  f.frame();
  f.pacing.ambientMotion();
  f.moveSomething();
  EXPECT_FALSE(f.frame()) << "input a while ago no longer counts";
}

TEST(FramePacing, CountsDrawnAndKeptFrames) {
  Fixture f;
  for (int i = 0; i < 10; ++i) {
    if (i % 5 == 0) f.moveSomething();
    f.frame();
  }
  EXPECT_EQ(f.pacing.framesDrawn(), 2u);
  EXPECT_EQ(f.pacing.framesKept(), 8u);
}

}  // namespace

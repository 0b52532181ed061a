#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "tests/engine/fixture.h"

using engine::Ease;
using engine::LoopMode;
using engine::RotateMode;
using engine::SceneObject;
using engine::TweenOptions;
using engine::Vec2;
using engine::Vec3;

namespace {

class TweenTest : public EngineTest {
 protected:
  engine::Tweens& tweens() { return engine_.service<engine::Tweens>(); }
  SceneObject& object(const std::string& name = "thing") { return scene().create(name); }
  void run(double seconds) { engine_.advance(seconds); }
  Vec3 position(const SceneObject& o) const { return o.transform().position(); }
};

MATCHER_P(Near, expected, "") {
  return glm::length(arg - expected) < 1e-3f;
}

TEST_F(TweenTest, CompletesOnceExactlyAtTheEnd) {
  auto& o = object();
  int completed = 0;
  tweens().move(o, Vec3(1, 2, 3), 0.5, {.onComplete = [&] { ++completed; }});
  engine_.frames(29);
  EXPECT_EQ(completed, 0);
  EXPECT_NE(position(o), Vec3(1, 2, 3));
  frame();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(position(o), Vec3(1, 2, 3));
  run(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  auto& o = object();
  tweens().moveLocal(o, Vec3(1, 0, 0), 1.0);
  run(0.5);
  EXPECT_NEAR(o.transform().localPosition().x, 0.75f, 1e-3f);
}

TEST_F(TweenTest, StoppedTweenStaysWhereItStandsAndNeverCompletes) {
  struct Case {
    const char* how;
    void (*stop)(engine::Tweens&, engine::TweenId, SceneObject&);
  };
  const Case cases[] = {
      {"by id", [](engine::Tweens& t, engine::TweenId id, SceneObject&) { t.stop(id); }},
      {"every tween of the target", [](engine::Tweens& t, engine::TweenId, SceneObject& o) { t.stopAll(o); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto& o = object();
    int completed = 0;
    const auto id = tweens().move(o, Vec3(10, 0, 0), 1.0, {.ease = Ease::Linear, .onComplete = [&] { ++completed; }});
    run(0.5);
    c.stop(tweens(), id, o);
    const Vec3 stoppedAt = position(o);
    EXPECT_NEAR(stoppedAt.x, 5.f, 0.01f);
    EXPECT_FALSE(tweens().running(id));
    run(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(position(o), stoppedAt);
  }
}

TEST_F(TweenTest, StopAllLeavesOtherTargetsAlone) {
  auto& a = object("a");
  auto& b = object("b");
  tweens().move(a, Vec3(1, 0, 0), 1.0);
  tweens().scale(a, Vec3(2), 1.0);
  tweens().move(b, Vec3(1, 0, 0), 1.0);
  EXPECT_EQ(tweens().stopAll(a), 2u);
  EXPECT_EQ(tweens().countOf(a), 0u);
  EXPECT_EQ(tweens().countOf(b), 1u);
}

TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItIsOver) {
  auto& o = object();
  int completed = 0;
  tweens().moveLocal(o, Vec3(2, 0, 0), 0.5, {.delay = 0.5, .ease = Ease::Linear, .onComplete = [&] { ++completed; }});
  run(0.25);
  EXPECT_EQ(o.transform().localPosition(), Vec3(0.f));
  o.transform().setLocalPosition(Vec3(1, 0, 0));  // moved by someone else while it waits
  run(0.5);  // 0.25 s into the move, from x = 1
  EXPECT_NEAR(o.transform().localPosition().x, 1.5f, 0.02f);
  run(0.25);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(o.transform().localPosition(), Vec3(2, 0, 0));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZeroAndScaledOnesDoNot) {
  auto& a = object("unscaled");
  auto& b = object("scaled");
  int completed = 0;
  tweens().move(a, Vec3(1, 0, 0), 0.5, {.unscaled = true, .onComplete = [&] { ++completed; }});
  tweens().move(b, Vec3(1, 0, 0), 0.5, {.onComplete = [&] { ++completed; }});
  engine_.time().timeScale = 0;
  run(1);
  EXPECT_EQ(position(a), Vec3(1, 0, 0));
  EXPECT_EQ(position(b), Vec3(0.f));
  EXPECT_EQ(completed, 1);
  engine_.time().timeScale = 1;
  run(0.5);
  EXPECT_EQ(position(b), Vec3(1, 0, 0));
  EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, FastRotationTakesTheShortWayAndEulerModeTheGivenOne) {
  struct Case {
    RotateMode mode;
    float halfwayYaw;
  };
  for (const Case c : {Case{RotateMode::Fast, 0.f}, Case{RotateMode::Euler, 180.f}}) {
    SCOPED_TRACE(int(c.mode));
    auto& o = object();
    o.transform().setEulerAngles(Vec3(0, 350, 0));
    tweens().rotate(o, Vec3(0, 10, 0), 1.0, c.mode, {.ease = Ease::Linear});
    run(0.5);
    const float yaw = engine::wrapDegrees(o.transform().eulerAngles().y + 180.f) - 180.f;  // to (-180, 180]
    EXPECT_NEAR(std::abs(yaw), c.halfwayYaw, 0.5f);
    run(0.5);
    EXPECT_NEAR(o.transform().eulerAngles().y, 10.f, 1e-3f);
  }
}

TEST_F(TweenTest, LocalRotationIsRelativeToTheParent) {
  auto& parent = object("parent");
  auto& child = scene().create("child", &parent);
  parent.transform().setEulerAngles(Vec3(0, 90, 0));
  tweens().rotateLocal(child, Vec3(0, 45, 0), 0.2);
  run(0.2);
  EXPECT_NEAR(child.transform().localEulerAngles().y, 45.f, 1e-3f);
  EXPECT_NEAR(child.transform().eulerAngles().y, 135.f, 1e-3f);
}

TEST_F(TweenTest, BlendedMovesAddUpTheirOffsets) {
  auto& o = object();
  o.transform().setPosition(Vec3(5, 5, 5));
  tweens().moveBy(o, Vec3(1, 0, 0), 0.5, {.ease = Ease::Linear});
  tweens().moveBy(o, Vec3(0, 2, 0), 1.0, {.ease = Ease::Linear});
  run(0.25);
  EXPECT_THAT(position(o), Near(Vec3(5.5f, 5.5f, 5)));
  o.transform().setPosition(position(o) + Vec3(0, 0, 1));  // a move of its own meanwhile is kept
  run(0.75);
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_THAT(position(o), Near(Vec3(6, 7, 6)));
}

TEST_F(TweenTest, PunchShakesAndReturnsExactlyToTheStart) {
  auto& o = object();
  o.transform().setLocalScale(Vec3(1, 2, 1));
  int completed = 0;
  tweens().punchScale(o, Vec3(0.4f, 0.4f, 0), 0.3, 10, 1.f, {.onComplete = [&] { ++completed; }});
  float widest = 0, narrowest = 0;
  for (int i = 0; i < 18; ++i) {
    frame();
    const float dx = o.transform().localScale().x - 1.f;
    widest = std::max(widest, dx);
    narrowest = std::min(narrowest, dx);
    EXPECT_EQ(o.transform().localScale().z, 1.f);
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_LT(narrowest, -0.05f);  // elasticity 1 swings back past the start
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(o.transform().localScale(), Vec3(1, 2, 1));
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    LoopMode mode;
    double at;
    float x;
    int completions;
  };
  const Case cases[] = {
      {"restart, first cycle", -1, LoopMode::Restart, 0.25, 0.25f, 0},
      {"restart, third cycle", -1, LoopMode::Restart, 2.5, 0.5f, 0},
      {"restart for ever never completes", -1, LoopMode::Restart, 10.0, 0.f, 0},
      {"yoyo, on the way back", 2, LoopMode::Yoyo, 1.25, 0.75f, 0},
      {"yoyo ends back at the start", 2, LoopMode::Yoyo, 3.0, 0.f, 1},
      {"three restarts end on the goal", 3, LoopMode::Restart, 4.0, 1.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& o = object();
    int completed = 0;
    tweens().moveLocal(o, Vec3(1, 0, 0), 1.0,
                       {.ease = Ease::Linear, .loops = c.loops, .loopMode = c.mode, .onComplete = [&] { ++completed; }});
    run(c.at);
    EXPECT_NEAR(o.transform().localPosition().x, c.x, 0.02f);
    EXPECT_EQ(completed, c.completions);
    tweens().stopAll(o);
  }
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
  auto& o = object();
  auto& image = scene().create("image").addComponent<engine::ui::Image>();
  int completed = 0;
  tweens().move(o, Vec3(1, 0, 0), 0.5, {.onComplete = [&] { ++completed; }});
  tweens().fade(image, 0.f, 0.5, {.onComplete = [&] { ++completed; }});
  frame();
  scene().destroy(o);
  scene().destroy(image);
  run(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

TEST_F(TweenTest, FailingCompletionIsLoggedAndOthersGoOn) {
  auto& a = object("a");
  auto& b = object("b");
  int completed = 0;
  tweens().move(a, Vec3(1, 0, 0), 0.2, {.onComplete = [] { throw std::out_of_range("no such coin"); }});
  tweens().move(b, Vec3(1, 0, 0), 0.2, {.onComplete = [&] { ++completed; }});
  run(0.5);
  EXPECT_TRUE(engine::Log::contains("no such coin", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("'a'", engine::LogLevel::Error));
  EXPECT_EQ(completed, 1);
}

// A two-stage grow: the second tween is started by the first one's completion and stops the
// rest of the target's tweens first, as a chain does.
TEST_F(TweenTest, TweenStartedDuringACompletionStartsCleanly) {
  auto& o = object();
  std::vector<std::string> done;
  tweens().scale(o, Vec3(1.1f), 0.5, {.onComplete = [&] {
    done.push_back("grow");
    tweens().stopAll(o);
    tweens().scale(o, Vec3(1.f), 0.5, {.onComplete = [&] { done.push_back("settle"); }});
  }});
  o.transform().setLocalScale(Vec3(0.f));
  run(0.5);
  EXPECT_EQ(done, std::vector<std::string>{"grow"});
  EXPECT_THAT(o.transform().localScale(), Near(Vec3(1.1f)));
  run(0.5);
  EXPECT_EQ(done, (std::vector<std::string>{"grow", "settle"}));
  EXPECT_EQ(o.transform().localScale(), Vec3(1.f));
}

TEST_F(TweenTest, CompletionsRunInTheOrderTheTweensWereMade) {
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    auto& o = object("o" + std::to_string(i));
    tweens().scale(o, Vec3(2), 0.3, {.onComplete = [&order, i] { order.push_back(i); }});
  }
  // Reused slots keep creation order: stop one, make another.
  auto& late = object("late");
  tweens().stopAll(*scene().find("o1"));
  tweens().scale(late, Vec3(2), 0.3, {.onComplete = [&order] { order.push_back(9); }});
  run(0.5);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 9}));
}

TEST_F(TweenTest, ZeroDurationSetsTheGoalOnTheNextPass) {
  auto& o = object();
  int completed = 0;
  tweens().move(o, Vec3(3, 0, 0), 0, {.onComplete = [&] { ++completed; }});
  tweens().rotate(o, Vec3(0, 90, 0), 0);
  frame();
  EXPECT_EQ(position(o), Vec3(3, 0, 0));
  EXPECT_NEAR(o.transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WidgetTweens) {
  auto& canvas = scene().create("canvas").addComponent<engine::ui::Canvas>();
  auto& child = scene().create("bar", &canvas.object());
  auto& rect = child.addComponent<engine::ui::RectTransform>();
  auto& image = child.addComponent<engine::ui::Image>();
  auto& slider = child.addComponent<engine::ui::Slider>();
  image.setAlpha(0.f);
  tweens().fade(image, 1.f, 0.3, {.unscaled = true});
  tweens().sliderValue(slider, 1.1f, 0.3);  // beyond the range: the bar shows full
  tweens().anchoredPosition(rect, Vec2(-700, 40), 0.3);
  run(0.3);
  EXPECT_EQ(image.alpha(), 1.f);
  EXPECT_EQ(slider.value(), 1.f);
  EXPECT_THAT(Vec3(rect.anchoredPosition(), 0), Near(Vec3(-700, 40, 0)));
}

TEST_F(TweenTest, ValueTweenGoesThroughGetterAndSetterUntilItsTargetDies) {
  struct Lens : engine::Cloneable<Lens> {
    float fieldOfView = 40;
  };
  auto& lens = object("camera").addComponent<Lens>();
  int writes = 0;
  tweens().value(lens, [&lens] { return lens.fieldOfView; }, [&lens, &writes](float v) {
    lens.fieldOfView = v;
    ++writes;
  }, 80.f, 1.0, {.ease = Ease::Linear});
  run(0.5);
  EXPECT_NEAR(lens.fieldOfView, 60.f, 0.5f);
  scene().destroy(lens.object());
  frame();  // the object goes at the end of this frame
  const int before = writes;
  run(1);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  for (int e = 0; e <= int(Ease::InOutElastic); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(engine::applyEase(Ease(e), 0.f), 0.f);
    EXPECT_EQ(engine::applyEase(Ease(e), 1.f), 1.f);
    EXPECT_NEAR(engine::applyEase(Ease(e), 0.999f), 1.f, 0.05f);
  }
  EXPECT_NEAR(engine::applyEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(engine::applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(engine::applyEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
  EXPECT_NEAR(engine::applyEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_LT(engine::applyEase(Ease::InBack, 0.2f), 0.f);  // backs off before it goes
  EXPECT_GT(engine::applyEase(Ease::OutBack, 0.8f), 1.f);  // overshoots before it settles
}

}  // namespace

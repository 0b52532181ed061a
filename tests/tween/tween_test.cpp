/*
 * Checks the tween service on small scenes, and the ease curves as plain functions of progress. A
 * scene case makes objects, starts tweens with a goal, a duration and options, steps the engine by
 * frames or seconds, then reads transforms, widgets, completion counters or the log. Completion
 * callbacks mostly capture the test's locals by reference, so a tween may not outlive the scope
 * that started it. The curve cases at the end need no engine: one checks ends and shape, the other
 * compares the curves with their formulas.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"
#include "tests/engine/fixture.h"

using engine::Ease;
using engine::Loop;
using engine::Turn;
using engine::SceneObject;
using engine::TweenOptions;
using engine::Vec2;
using engine::Vec3;

namespace {

class TweenTest : public EngineTest {
 protected:
  engine::Tweens& tweens() { return engine_.service<engine::Tweens>(); }
  // The default name is shared, so a case that loops makes several objects called "thing". A case
  // that looks an object up or expects its name in the log must pass its own.
  SceneObject& object(const std::string& name = "thing") { return scene().create(name); }
  void run(double seconds) { engine_.advance(seconds); }
  // World position. For an object without a parent it equals the local one, which is why cases can
  // read either.
  Vec3 position(const SceneObject& o) const { return o.transform().position(); }
};

MATCHER_P(Near, expected, "") {
  return glm::length(arg - expected) < 1e-3f;
}

// Thirty frames of 1/60 s fill the 0.5 s, so after 29 the goal must still be ahead. The comparison
// at the end is exact: the last step has to land on the goal itself, not on a rounded
// interpolation. The extra second shows that a finished tween is gone and does not complete again.
TEST_F(TweenTest, CompletesOnceExactlyAtTheEnd) {
  auto& o = object();
  int completed = 0;
  tweens().move(o, Vec3(1, 2, 3), 0.5, {.whenDone = [&] { ++completed; }});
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

// No ease is given here. Halfway, out-quad gives 1 - 0.5 * 0.5 = 0.75, where a linear move would
// stand at 0.5.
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
    const auto id = tweens().move(o, Vec3(10, 0, 0), 1.0, {.ease = Ease::Linear, .whenDone = [&] { ++completed; }});
    run(0.5);
    c.stop(tweens(), id, o);
    // Read before any more time passes: half of a linear move to 10 is 5, while a stop that jumped
    // to the goal would show 10 and one that reverted would show 0.
    const Vec3 stoppedAt = position(o);
    EXPECT_NEAR(stoppedAt.x, 5.f, 0.01f);
    EXPECT_FALSE(tweens().running(id));
    run(2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(position(o), stoppedAt);
  }
}

// The two tweens on a are of different kinds, and both count in the number stopAll returns.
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

// The start value is read when the delay ends, not when the tween is made. With the object shifted
// to x = 1 meanwhile, half of the move gives 1 + (2 - 1) * 0.5 = 1.5; a start remembered from
// creation would give 1.
TEST_F(TweenTest, DelayWaitsAndTakesTheStartValueWhenItIsOver) {
  auto& o = object();
  int completed = 0;
  tweens().moveLocal(o, Vec3(2, 0, 0), 0.5, {.delay = 0.5, .ease = Ease::Linear, .whenDone = [&] { ++completed; }});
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
  tweens().move(a, Vec3(1, 0, 0), 0.5, {.unscaled = true, .whenDone = [&] { ++completed; }});
  tweens().move(b, Vec3(1, 0, 0), 0.5, {.whenDone = [&] { ++completed; }});
  // Set after both tweens exist, so the scale must be looked at as time passes. Once it is back at
  // 1, the scaled tween still needs its whole 0.5 s: the paused second did not count.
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

// From 350 to 10 degrees the short way is +20 through 360, so halfway is yaw 0. Angle by angle
// runs the plain numbers down by 340, so halfway is 180. Both end on 10.
TEST_F(TweenTest, FastRotationTakesTheShortWayAndAngleByAngleTheGivenOne) {
  struct Case {
    Turn mode;
    float halfwayYaw;
  };
  for (const Case c : {Case{Turn::Fast, 0.f}, Case{Turn::AngleByAngle, 180.f}}) {
    SCOPED_TRACE(int(c.mode));
    auto& o = object();
    o.transform().setWorldAngles(Vec3(0, 350, 0));
    tweens().rotate(o, Vec3(0, 10, 0), 1.0, c.mode, {.ease = Ease::Linear});
    run(0.5);
    // Centred on zero so that 359.9 reads as -0.1 and lies near 0. The absolute value below then
    // makes -180 and 180 the same half turn.
    const float yaw = engine::wrapDegrees(o.transform().worldAngles().y + 180.f) - 180.f;  // to (-180, 180]
    EXPECT_NEAR(std::abs(yaw), c.halfwayYaw, 0.5f);
    run(0.5);
    EXPECT_NEAR(o.transform().worldAngles().y, 10.f, 1e-3f);
  }
}

// The parent's yaw of 90 and the local goal of 45 add up to 135 in the world. Had the goal been
// taken as a world angle, the local yaw would end at -45.
TEST_F(TweenTest, LocalRotationIsRelativeToTheParent) {
  auto& parent = object("parent");
  auto& child = scene().create("child", &parent);
  parent.transform().setWorldAngles(Vec3(0, 90, 0));
  tweens().rotateLocal(child, Vec3(0, 45, 0), 0.2);
  run(0.2);
  EXPECT_NEAR(child.transform().localAngles().y, 45.f, 1e-3f);
  EXPECT_NEAR(child.transform().worldAngles().y, 135.f, 1e-3f);
}

// Each tween adds its own change since the last step instead of writing a position, so several can
// share a target. At 0.25 s the first has added 0.5 in x (half of 1) and the second 0.5 in y (a
// quarter of 2). The outside step of 1 in z survives to the end, giving 6, 7, 6.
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
  tweens().punchScale(o, Vec3(0.4f, 0.4f, 0), 0.3, 10, 1.f, {.whenDone = [&] { ++completed; }});
  // Extremes are gathered over all 18 frames (0.3 s), because the peaks of the swing need not fall
  // on a particular one.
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
  // Exact again: the scale has to come back to the start value itself, without the rounding left
  // by a sum of offsets.
  EXPECT_EQ(o.transform().localScale(), Vec3(1, 2, 1));
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  // One cycle lasts 1 s, so `at` is also the number of cycles run. A loop count of -1 has no end,
  // and a back-and-forth count takes each leg as one: 2 is there and back, done after 2 s. At 1.25
  // s the way back has covered a quarter, so x is 0.75. At exactly 10 s an endless restart already
  // stands at the start of its next cycle, x = 0.
  struct Case {
    const char* name;
    int loops;
    Loop mode;
    double at;
    float x;
    int completions;
  };
  const Case cases[] = {
      {"restart, first cycle", -1, Loop::Restart, 0.25, 0.25f, 0},
      {"restart, third cycle", -1, Loop::Restart, 2.5, 0.5f, 0},
      {"restart for ever never completes", -1, Loop::Restart, 10.0, 0.f, 0},
      {"back and forth, on the way back", 2, Loop::BackAndForth, 1.25, 0.75f, 0},
      {"yoyo ends back at the start", 2, Loop::BackAndForth, 3.0, 0.f, 1},
      {"three restarts end on the goal", 3, Loop::Restart, 4.0, 1.f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& o = object();
    int completed = 0;
    tweens().moveLocal(o, Vec3(1, 0, 0), 1.0,
                       {.ease = Ease::Linear, .loops = c.loops, .loop = c.mode, .whenDone = [&] { ++completed; }});
    run(c.at);
    EXPECT_NEAR(o.transform().localPosition().x, c.x, 0.02f);
    EXPECT_EQ(completed, c.completions);
    // The endless tweens would otherwise run on into later rounds, with callbacks that refer to
    // this round's counter.
    tweens().stopAll(o);
  }
}

TEST_F(TweenTest, TweenOfADestroyedTargetIsDroppedSilently) {
  auto& o = object();
  auto& image = scene().create("image").add<engine::ui::Image>();
  int completed = 0;
  tweens().move(o, Vec3(1, 0, 0), 0.5, {.whenDone = [&] { ++completed; }});
  tweens().fade(image, 0.f, 0.5, {.whenDone = [&] { ++completed; }});
  // One step first, so that both tweens are under way when their targets go. One is bound to an
  // object, the other to a component.
  frame();
  scene().destroy(o);
  scene().destroy(image);
  run(1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(tweens().count(), 0u);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 0u);
  EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), 0u);
}

// b is made after a and ends in the same step, so its callback comes after the one that throws.
// The log must carry both the exception's text and the target's name.
TEST_F(TweenTest, FailingCompletionIsLoggedAndOthersGoOn) {
  auto& a = object("a");
  auto& b = object("b");
  int completed = 0;
  tweens().move(a, Vec3(1, 0, 0), 0.2, {.whenDone = [] { throw std::out_of_range("no such coin"); }});
  tweens().move(b, Vec3(1, 0, 0), 0.2, {.whenDone = [&] { ++completed; }});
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
  // This callback stops its own target's tweens and adds a new one while the service is still
  // finishing the old, so neither change may upset the pass in progress. The new tween then takes
  // its full 0.5 s: only "grow" is recorded at the first check.
  tweens().scale(o, Vec3(1.1f), 0.5, {.whenDone = [&] {
    done.push_back("grow");
    tweens().stopAll(o);
    tweens().scale(o, Vec3(1.f), 0.5, {.whenDone = [&] { done.push_back("settle"); }});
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
    tweens().scale(o, Vec3(2), 0.3, {.whenDone = [&order, i] { order.push_back(i); }});
  }
  // Reused slots keep creation order: stop one, make another.
  auto& late = object("late");
  // Stopping o1 frees a place in the middle. If the late tween took over that place in the order
  // too, the result would be 0, 9, 2, 3, 4.
  tweens().stopAll(*scene().find("o1"));
  tweens().scale(late, Vec3(2), 0.3, {.whenDone = [&order] { order.push_back(9); }});
  run(0.5);
  EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 4, 9}));
}

// With a duration of zero there is no fraction of time to compute, yet one frame must reach the
// goal and still run the completion once.
TEST_F(TweenTest, ZeroDurationSetsTheGoalOnTheNextPass) {
  auto& o = object();
  int completed = 0;
  tweens().move(o, Vec3(3, 0, 0), 0, {.whenDone = [&] { ++completed; }});
  tweens().rotate(o, Vec3(0, 90, 0), 0);
  frame();
  EXPECT_EQ(position(o), Vec3(3, 0, 0));
  EXPECT_NEAR(o.transform().worldAngles().y, 90.f, 1e-3f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, WidgetTweens) {
  auto& canvas = scene().create("canvas").add<engine::ui::Canvas>();
  auto& child = scene().create("bar", &canvas.object());
  auto& rect = child.add<engine::ui::Rect>();
  auto& image = child.add<engine::ui::Image>();
  auto& slider = child.add<engine::ui::Slider>();
  image.setAlpha(0.f);
  tweens().fade(image, 1.f, 0.3, {.unscaled = true});
  // The setter's value is held to the slider's range, so the goal of 1.1 ends as exactly 1.
  tweens().sliderValue(slider, 1.1f, 0.3);  // beyond the range: the bar shows full
  tweens().anchoredPosition(rect, Vec2(-700, 40), 0.3);
  run(0.3);
  EXPECT_EQ(image.alpha(), 1.f);
  EXPECT_EQ(slider.value(), 1.f);
  EXPECT_THAT(Vec3(rect.anchoredPosition(), 0), Near(Vec3(-700, 40, 0)));
}

// The getter supplies the start, 40, so half of the linear way to 80 is 60. The tween is bound to
// the component, and its death must end the writes, since the setter holds a reference to it.
TEST_F(TweenTest, ValueTweenGoesThroughGetterAndSetterUntilItsTargetDies) {
  struct Lens : engine::Cloneable<Lens> {
    float viewAngle = 40;
  };
  auto& lens = object("camera").add<Lens>();
  int writes = 0;
  tweens().value(lens, [&lens] { return lens.viewAngle; }, [&lens, &writes](float v) {
    lens.viewAngle = v;
    ++writes;
  }, 80.f, 1.0, {.ease = Ease::Linear});
  run(0.5);
  EXPECT_NEAR(lens.viewAngle, 60.f, 0.5f);
  scene().destroy(lens.object());
  frame();  // the object goes at the end of this frame
  // Counted only after that frame, as the tween may still write during it.
  const int before = writes;
  run(1);
  EXPECT_EQ(writes, before);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  // Relies on InOutElastic being the last ease; one added after it would go untested here.
  for (int e = 0; e <= int(Ease::InOutElastic); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(engine::applyEase(Ease(e), 0.f), 0.f);
    EXPECT_EQ(engine::applyEase(Ease(e), 1.f), 1.f);
    // Catches a curve that returns 1 only at the very end and jumps there from somewhere else.
    EXPECT_NEAR(engine::applyEase(Ease(e), 0.999f), 1.f, 0.05f);
  }
  EXPECT_NEAR(engine::applyEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(engine::applyEase(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
  // (1 - cos(45 degrees)) / 2 = (1 - 0.7071068) / 2 = 0.1464466. The cubic below is 1 - 0.5^3 / 2
  // = 0.9375.
  EXPECT_NEAR(engine::applyEase(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5f);
  EXPECT_NEAR(engine::applyEase(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
  EXPECT_LT(engine::applyEase(Ease::InBack, 0.2f), 0.f);  // backs off before it goes
  EXPECT_GT(engine::applyEase(Ease::OutBack, 0.8f), 1.f);  // overshoots before it settles
}

// Each curve against its closed form, worked in double: a curve that drifted from its formula
// would change every tween that uses it.
TEST(Ease, EveryCurveFollowsItsFormula) {
  constexpr double pi = 3.14159265358979323846, back = 1.70158, elastic = 2 * pi / 3;
  // Four parabolas that meet at height 1. The first gets there at t = 1 / 2.75, as 2.75 squared is
  // 7.5625; the next three dip to 0.75, 0.9375 and 0.984375. At t = 2 / 2.75 the second gives 0.25
  // + 0.75 = 1.
  const auto outBounce = [](double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
    if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
    return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
  };
  const auto inBack = [=](double t) { return (back + 1) * t * t * t - back * t * t; };
  const auto inElastic = [=](double t) { return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * elastic); };
  struct Case {
    Ease ease;
    std::function<double(double)> formula;
  };
  // The in-out rows run the "in" curve at double speed and half height, then its mirror image; t =
  // 0.5 falls to the second half.
  const std::vector<Case> cases = {
      {Ease::Linear, [](double t) { return t; }},
      {Ease::InSine, [=](double t) { return 1 - std::cos(t * pi / 2); }},
      {Ease::OutSine, [=](double t) { return std::sin(t * pi / 2); }},
      {Ease::InOutSine, [=](double t) { return -(std::cos(pi * t) - 1) / 2; }},
      {Ease::InQuad, [](double t) { return t * t; }},
      {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
      {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(2 - 2 * t, 2) / 2; }},
      {Ease::InCubic, [](double t) { return t * t * t; }},
      {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
      {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * t * t * t : 1 - std::pow(2 - 2 * t, 3) / 2; }},
      {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
      {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
      {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(2 - 2 * t, 4) / 2; }},
      {Ease::InExpo, [](double t) { return std::exp2(10 * t - 10); }},
      {Ease::OutExpo, [](double t) { return 1 - std::exp2(-10 * t); }},
      {Ease::InOutExpo, [](double t) { return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2; }},
      {Ease::InBack, inBack},
      {Ease::OutBack, [=](double t) { return 1 + (back + 1) * std::pow(t - 1, 3) + back * std::pow(t - 1, 2); }},
      {Ease::InOutBack, [=](double t) { return t < 0.5 ? inBack(2 * t) / 2 : 1 - inBack(2 - 2 * t) / 2; }},
      {Ease::InBounce, [=](double t) { return 1 - outBounce(1 - t); }},
      {Ease::OutBounce, outBounce},
      {Ease::InOutBounce, [=](double t) { return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }},
      {Ease::InElastic, inElastic},
      {Ease::OutElastic, [=](double t) { return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * elastic) + 1; }},
      {Ease::InOutElastic, [=](double t) { return t < 0.5 ? inElastic(2 * t) / 2 : 1 - inElastic(2 - 2 * t) / 2; }},
  };
  // Eases are numbered from 0 without gaps, so the last one's number plus one is how many rows the
  // table needs. A new ease without a row stops the test here.
  ASSERT_EQ(cases.size(), size_t(Ease::InOutElastic) + 1);
  // The samples leave out 0 and 1, where some formulas miss the exact ends: in-expo gives 2^-10,
  // about 0.001, at 0, while the curve itself must return 0. They fall on both sides of 0.5 and in
  // each of the four pieces of the bounce.
  for (const Case& c : cases)
    for (double t : {0.05, 0.1, 0.25, 0.3, 0.45, 0.5, 0.55, 0.7, 0.75, 0.9, 0.97}) {
      SCOPED_TRACE(testing::Message() << "ease " << int(c.ease) << " at " << t);
      // The curve works on a float and the formula on a double, so the tolerance leaves room for
      // single-precision rounding only.
      EXPECT_NEAR(engine::applyEase(c.ease, float(t)), c.formula(t), 2e-6);
    }
}

}  // namespace

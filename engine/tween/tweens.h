#pragma once
// Tweens: values driven from where they stand to a goal over time, advanced once a frame
// after the routines (see engine/engine.h).
//
//   auto& tweens = engine::tweens();
//   tweens.move(marker, target, 0.4, {.delay = 0.3, .whenDone = [this] { Arrive(); }});
//   tweens.fade(background, 1.f, 0.3, {.unscaled = true});
//   tweens.punchScale(badge, Vec3(0.4f), 0.3, 10, 1.f);
//   // A camera's view angle, or any other float, through a getter and a setter; the tween
//   // stops when `camera` (its target) is destroyed, so capturing it is safe:
//   tweens.value(camera, [&camera] { return camera.viewAngle; },
//                [&camera](float v) { camera.viewAngle = v; }, 56.5f, 0.5);
//
// Rules:
// - A tween takes its start value when its delay is over, then runs for its duration on
//   game time, or on real time when `unscaled` (it then also runs at time scale 0).
// - Its clock starts at the frame it is made in; a tween made during a completion action
//   is first advanced on the next frame, with no time lost.
// - Tweens advance in the order they were made. Completion actions run through `guarded`,
//   once, after the tween has set its final value. Looping for ever, a tween never completes.
// - Stopping leaves the value where it stands and never runs the completion action. A tween
//   whose target is destroyed stops the same way, silently.
// - Eases shape the way; `kDefaultEase` (out-quad) when none is given.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/service.h"
#include "engine/tween/ease.h"

namespace engine {

class Engine;
class SceneObject;
struct Time;

namespace ui {
class Visual;
class Rect;
class Slider;
}  // namespace ui

enum class Loop : uint8_t {
  Restart,  // every cycle runs from the start value to the goal
  BackAndForth,     // every other cycle runs back
};

enum class Turn : uint8_t {
  Fast,   // the shortest way to the goal's orientation
  AngleByAngle,  // angle by angle from the current angles to the given ones (may turn beyond 360)
};

struct TweenOptions {
  double delay = 0;
  Ease ease = kDefaultEase;
  bool unscaled = false;  // real time instead of game time
  int loops = 1;          // cycles; -1 repeats for ever
  Loop loop = Loop::Restart;
  std::function<void()> whenDone = nullptr;
};

// Names one tween; stays valid (and reports it stopped) after the tween has ended.
class TweenId {
 public:
  TweenId() = default;
  bool operator==(const TweenId&) const = default;

 private:
  friend class Tweens;
  TweenId(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  uint32_t slot_ = UINT32_MAX;
  uint32_t generation_ = 0;
};

class Tweens final : public System {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  int order() const override { return 100; }
  void onFrame() override;

  // Scene objects: world or local position, a blendable move by a world offset (several on
  // one object add up their offsets), rotation to Euler angles in degrees, local scale.
  TweenId move(SceneObject& target, Vec3 to, double seconds, TweenOptions options = {});
  TweenId moveLocal(SceneObject& target, Vec3 to, double seconds, TweenOptions options = {});
  TweenId moveBy(SceneObject& target, Vec3 by, double seconds, TweenOptions options = {});
  TweenId rotate(SceneObject& target, Vec3 eulerDegrees, double seconds, Turn mode = Turn::Fast,
                 TweenOptions options = {});
  TweenId rotateLocal(SceneObject& target, Vec3 eulerDegrees, double seconds, Turn mode = Turn::Fast,
                      TweenOptions options = {});
  TweenId scale(SceneObject& target, Vec3 to, double seconds, TweenOptions options = {});
  // Shakes the local scale around its start by up to `punch`, `vibrato` times over the
  // duration, dying away and ending exactly on the start scale. `elasticity` (0 to 1) is how
  // far it swings back past the start. Punches follow their own curve; the ease is not used.
  TweenId punchScale(SceneObject& target, Vec3 punch, double seconds, int vibrato = 10, float elasticity = 1.f,
                     TweenOptions options = {});

  // Widgets: the alpha of an image or a text, a slider's value, a rect's anchored position.
  TweenId fade(ui::Visual& target, float alpha, double seconds, TweenOptions options = {});
  TweenId sliderValue(ui::Slider& target, float to, double seconds, TweenOptions options = {});
  TweenId anchoredPosition(ui::Rect& target, Vec2 to, double seconds, TweenOptions options = {});

  // Any float, read and written through game code; stops when `target` is destroyed.
  TweenId value(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                double seconds, TweenOptions options = {});

  bool running(TweenId id) const;
  void stop(TweenId id);
  // Stops every tween of `target` (the scene object for transform tweens, the widget for
  // widget tweens); returns how many.
  size_t stopAll(const Object& target);
  size_t count() const;
  size_t countOf(const Object& target) const;

 private:
  struct Tween;
  enum class Channel : uint8_t;

  TweenId add(Channel channel, Object& target, Vec4 to, double seconds, TweenOptions&& options, Tween** made);
  double clock(bool unscaled) const;
  void advance(Tween& t, Object& target);
  bool begin(Tween& t, Object& target);
  bool applyOther(Tween& t, Object& target, float progress, float eased);
  void complete(Tween& t, Object& target);
  void kill(Tween& t);
  void sweep();
  const Tween* find(TweenId id) const;

  const Time& time_;
  std::vector<std::unique_ptr<Tween>> slots_;  // stable addresses; reused once swept
  std::vector<uint32_t> order_;                // live slots, in the order they were made
  std::vector<uint32_t> free_;
  bool inPass_ = false;
  bool hasDead_ = false;
};

// The tweens of the running engine.
Tweens& tweens();

}  // namespace engine

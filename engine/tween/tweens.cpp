/*
 * Drives properties of scene objects and widgets, and floats behind game code, toward goals, with
 * one record per tween. The methods that make a tween go through `add`, which fills a slot and
 * appends it to `order_`. Each frame `onFrame` walks that list: `advance` reads the start value
 * through `begin` once the delay is over, works out the eased share from the clock, and writes the
 * result itself or through `applyOther`. Finishing, stopping and losing the target lead to `kill`,
 * which just marks the record; `sweep` later empties it and frees the slot under a new generation.
 */
#include "engine/tween/tweens.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/scene_object.h"
#include "engine/ui/visual.h"
#include "engine/ui/rect.h"
#include "engine/ui/slider.h"

namespace engine {

// What a tween drives; the target's type follows from it.
enum class Tweens::Channel : uint8_t {
  Position,          // SceneObject
  LocalPosition,     // SceneObject
  PositionBy,        // SceneObject
  Rotation,          // SceneObject
  LocalRotation,     // SceneObject
  LocalScale,        // SceneObject
  // Must stay the last of the scene object channels: `applyOther` compares against it to decide
  // whether the target has a transform.
  PunchScale,        // SceneObject
  Alpha,             // ui::Visual
  SliderValue,       // ui::Slider
  AnchoredPosition,  // ui::Rect
  Value,             // any object, through `get` and `set`
};

// The state of one slot. A default record is dead, which is how a freed slot waits for reuse; the
// start values stay unset until `begin` fills them.
struct Tweens::Tween {
  Ref<Object> target;
  Channel channel = Channel::Position;
  Ease ease = kDefaultEase;
  Loop loop = Loop::Restart;
  Turn rotateMode = Turn::Fast;
  bool unscaled = false;
  bool begun = false;
  bool dead = true;
  int loops = 1;
  int vibrato = 10;
  float elasticity = 1.f;
  // Raised each time the slot is swept, so that ids of its earlier tweens stop matching.
  uint32_t generation = 0;
  // The clock reading when the tween was made. Progress is derived from it afresh each frame, so
  // rounding errors do not pile up.
  double start = 0;
  double delay = 0;
  double duration = 0;
  Vec4 from{0.f};
  Vec4 to{0.f};
  Vec4 applied{0.f};  // PositionBy: the offset added so far
  Quat fromRotation = kIdentityRotation;
  Quat toRotation = kIdentityRotation;
  std::function<void()> whenDone;
  std::function<float()> get;
  std::function<void(float)> set;
};

namespace {

constexpr double kSlack = 1e-7;  // sums of frame times land a hair short of round numbers

// An unchecked cast: it relies on the channel having been paired with the right target type when
// the tween was made.
SceneObject& objectOf(Object& o) { return static_cast<SceneObject&>(o); }

Vec4 v4(Vec3 v) { return Vec4(v, 0.f); }
Vec4 v4(Vec2 v) { return Vec4(v, 0.f, 0.f); }
Vec4 v4(float v) { return Vec4(v, 0.f, 0.f, 0.f); }

// A dying swing around zero: `vibrato` swings that shrink to nothing at the end.
float punchCurve(float p, int vibrato, float elasticity) {
  // With 10 swings the first peak is at p = 0.025, where the result is 0.975. Elasticity scales
  // just the negative half of a swing, so 0 removes it, and the factor 1 - p brings the end to
  // zero.
  const float swing = std::sin(2.f * glm::pi<float>() * float(std::max(vibrato, 1)) * p);
  return (1.f - p) * (swing < 0.f ? swing * std::clamp(elasticity, 0.f, 1.f) : swing);
}

std::string describeTarget(const Object& o) {
  if (auto* c = dynamic_cast<const Component*>(&o)) return c->describe();
  if (auto* s = dynamic_cast<const SceneObject*>(&o)) return "'" + s->path() + "'";
  return "a tween target";
}

}  // namespace

Tweens::Tweens(Engine& engine) : time_(engine.time()) {}
// Defined here because destroying the slots needs the complete `Tween` type, which the header only
// declares.
Tweens::~Tweens() = default;

Tweens& tweens() { return Engine::current().service<Tweens>(); }

double Tweens::clock(bool unscaled) const { return unscaled ? time_.realTime : time_.gameTime; }

// Takes a freed slot if there is one, else grows the list. `made` hands the record back so that
// the caller can set the fields its channel needs beyond the common ones; this must happen before
// the tween is first advanced.
TweenId Tweens::add(Channel channel, Object& target, Vec4 to, double seconds, TweenOptions&& options, Tween** made) {
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(slots_.size());
    slots_.push_back(std::make_unique<Tween>());
  }
  Tween& t = *slots_[slot];
  // The number has to survive the reset below: starting again from 0 would let an old id match the
  // new tween.
  const uint32_t generation = t.generation;
  t = Tween{};
  t.generation = generation;
  t.dead = false;
  t.target = Ref<Object>(target);
  t.channel = channel;
  t.ease = options.ease;
  t.loop = options.loop;
  t.unscaled = options.unscaled;
  // Zero cycles count as one. A negative count is kept and fails the `loops > 0` test in
  // `advance`, so the tween repeats.
  t.loops = options.loops == 0 ? 1 : options.loops;
  t.start = clock(options.unscaled);
  t.delay = std::max(0.0, options.delay);
  t.duration = std::max(0.0, seconds);
  t.to = to;
  t.whenDone = std::move(options.whenDone);
  order_.push_back(slot);
  if (made) *made = &t;
  return {slot, generation};
}

TweenId Tweens::move(SceneObject& target, Vec3 to, double seconds, TweenOptions options) {
  return add(Channel::Position, target, v4(to), seconds, std::move(options), nullptr);
}
TweenId Tweens::moveLocal(SceneObject& target, Vec3 to, double seconds, TweenOptions options) {
  return add(Channel::LocalPosition, target, v4(to), seconds, std::move(options), nullptr);
}
TweenId Tweens::moveBy(SceneObject& target, Vec3 by, double seconds, TweenOptions options) {
  return add(Channel::PositionBy, target, v4(by), seconds, std::move(options), nullptr);
}
TweenId Tweens::rotate(SceneObject& target, Vec3 eulerDegrees, double seconds, Turn mode,
                       TweenOptions options) {
  Tween* t = nullptr;
  const TweenId id = add(Channel::Rotation, target, v4(eulerDegrees), seconds, std::move(options), &t);
  t->rotateMode = mode;
  return id;
}
TweenId Tweens::rotateLocal(SceneObject& target, Vec3 eulerDegrees, double seconds, Turn mode,
                            TweenOptions options) {
  Tween* t = nullptr;
  const TweenId id = add(Channel::LocalRotation, target, v4(eulerDegrees), seconds, std::move(options), &t);
  t->rotateMode = mode;
  return id;
}
TweenId Tweens::scale(SceneObject& target, Vec3 to, double seconds, TweenOptions options) {
  return add(Channel::LocalScale, target, v4(to), seconds, std::move(options), nullptr);
}
TweenId Tweens::punchScale(SceneObject& target, Vec3 punch, double seconds, int vibrato, float elasticity,
                           TweenOptions options) {
  Tween* t = nullptr;
  const TweenId id = add(Channel::PunchScale, target, v4(punch), seconds, std::move(options), &t);
  t->vibrato = vibrato;
  t->elasticity = elasticity;
  return id;
}
TweenId Tweens::fade(ui::Visual& target, float alpha, double seconds, TweenOptions options) {
  return add(Channel::Alpha, target, v4(alpha), seconds, std::move(options), nullptr);
}
TweenId Tweens::sliderValue(ui::Slider& target, float to, double seconds, TweenOptions options) {
  return add(Channel::SliderValue, target, v4(to), seconds, std::move(options), nullptr);
}
TweenId Tweens::anchoredPosition(ui::Rect& target, Vec2 to, double seconds, TweenOptions options) {
  return add(Channel::AnchoredPosition, target, v4(to), seconds, std::move(options), nullptr);
}
TweenId Tweens::value(Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                      double seconds, TweenOptions options) {
  Tween* t = nullptr;
  const TweenId id = add(Channel::Value, target, v4(to), seconds, std::move(options), &t);
  // The getter is not called here but in `begin`, when the delay has passed.
  t->get = std::move(get);
  t->set = std::move(set);
  return id;
}

// --- advancing one tween ---------------------------------------------------------------------

// The start value, read as the tween's delay ends; false when reading it failed (the tween is
// then stopped). Once per tween: kept out of the per-frame path.
[[gnu::noinline]] bool Tweens::begin(Tween& t, Object& target) {
  t.begun = true;
  switch (t.channel) {
    case Channel::Position: t.from = v4(objectOf(target).transform().position()); break;
    case Channel::LocalPosition: t.from = v4(objectOf(target).transform().localPosition()); break;
    // No start position is read: each step adds to wherever the object then stands.
    case Channel::PositionBy: t.applied = Vec4(0.f); break;
    case Channel::Rotation:
    case Channel::LocalRotation: {
      const Transform& tr = objectOf(target).transform();
      t.fromRotation = t.channel == Channel::Rotation ? tr.rotation() : tr.localRotation();
      t.toRotation = quatFromEuler(Vec3(t.to));
      // The angles serve `Turn::AngleByAngle`, the two quaternions the shortest turn. Both are
      // prepared here because the mode is looked at when applying.
      t.from = v4(eulerFromQuat(t.fromRotation));
      break;
    }
    case Channel::LocalScale:
    case Channel::PunchScale: t.from = v4(objectOf(target).transform().localScale()); break;
    case Channel::Alpha: t.from = v4(static_cast<ui::Visual&>(target).alpha()); break;
    case Channel::SliderValue: t.from = v4(static_cast<ui::Slider&>(target).value()); break;
    case Channel::AnchoredPosition: t.from = v4(static_cast<ui::Rect&>(target).anchoredPosition()); break;
    case Channel::Value: {
      float v = 0.f;
      if (!guarded("tween value", "a value tween", [&] { v = t.get ? t.get() : 0.f; })) {
        kill(t);
        return false;
      }
      t.from = v4(v);
      break;
    }
  }
  return true;
}

// Sets the value `eased` of the way from start to goal (`progress`, before easing, shapes
// punches); false when setting it failed (the tween is then stopped).
[[gnu::noinline]] bool Tweens::applyOther(Tween& t, Object& target, float progress, float eased) {
  Transform* tr = t.channel <= Channel::PunchScale ? &objectOf(target).transform() : nullptr;
  const Vec4 lerped = glm::mix(t.from, t.to, eased);
  switch (t.channel) {
    case Channel::Position:
    case Channel::LocalPosition: break;  // moves, the common case, are set inline by `advance`
    case Channel::PositionBy: {
      // Adds just the change since the last step, so other moves of the object are kept: with a
      // goal of 10, shares of 0.3 and then 0.5 add 3 and then 2. When a cycle restarts, the share
      // drops and the difference takes the offset back.
      const Vec4 offset = t.to * eased;
      tr->setPosition(tr->position() + Vec3(offset - t.applied));
      t.applied = offset;
      break;
    }
    case Channel::Rotation:
    case Channel::LocalRotation: {
      Quat q;
      // Mixed angles follow an ease that overshoots. The shortest turn holds at its end
      // orientations for shares outside 0 to 1, and lands exactly on the goal.
      if (t.rotateMode == Turn::AngleByAngle)
        q = quatFromEuler(Vec3(lerped));
      else
        q = eased <= 0.f ? t.fromRotation : eased >= 1.f ? t.toRotation : glm::slerp(t.fromRotation, t.toRotation, eased);
      if (t.channel == Channel::Rotation) tr->setRotation(q); else tr->setLocalRotation(q);
      break;
    }
    case Channel::LocalScale: tr->setLocalScale(Vec3(lerped)); break;
    case Channel::PunchScale:
      // Built on the start scale with uneased progress: a start of 1, a punch of 0.4 and a curve
      // value of 0.975 give 1.39.
      tr->setLocalScale(Vec3(t.from + t.to * punchCurve(progress, t.vibrato, t.elasticity)));
      break;
    case Channel::Alpha: static_cast<ui::Visual&>(target).setAlpha(lerped.x); break;
    case Channel::SliderValue: static_cast<ui::Slider&>(target).setValue(lerped.x); break;
    case Channel::AnchoredPosition: static_cast<ui::Rect&>(target).setAnchoredPosition(Vec2(lerped)); break;
    case Channel::Value:
      if (!guarded("tween value", "a value tween", [&] { if (t.set) t.set(lerped.x); })) {
        kill(t);
        return false;
      }
      break;
  }
  return true;
}

// The tween has set its final value: it ends, then its completion action runs.
[[gnu::noinline]] void Tweens::complete(Tween& t, Object& target) {
  // The action is moved out and the tween marked dead first, so while the action runs, `running`
  // and `countOf` no longer include this tween.
  auto done = std::move(t.whenDone);
  kill(t);
  if (done) guarded("tween completion", [&target] { return describeTarget(target); }, done);
}

inline void Tweens::advance(Tween& t, Object& target) {
  const double local = clock(t.unscaled) - t.start - t.delay;
  // Returning before `begin` means that changes made to the target during the delay still count
  // toward the start value.
  if (local < -kSlack) return;  // still waiting out its delay
  if (!t.begun && !begin(t, target)) return;

  // Where in which cycle the tween stands.
  bool finished = t.duration <= 0.0 || (t.loops > 0 && local + kSlack >= t.duration * t.loops);
  // A zero duration finishes on the first step, even with endless loops. The defaults here put a
  // finished tween at the very end of its cycle, however late the frame comes.
  double cycle = 0, p = 1;
  if (finished) {
    // The last cycle decides the final value: two cycles of `BackAndForth` end in cycle 1, which
    // runs backwards, so the tween finishes on its start value.
    cycle = t.duration <= 0.0 ? 0 : t.loops - 1;
  } else {
    // With a duration of 0.5 and 1.2 seconds elapsed, this is cycle 2 at p = 0.4. The limits
    // absorb a `local` that is a hair below zero, which the slack lets through.
    cycle = std::floor(std::max(0.0, local) / t.duration);
    p = std::clamp((local - cycle * t.duration) / t.duration, 0.0, 1.0);
  }
  const bool backwards = t.loop == Loop::BackAndForth && std::fmod(cycle, 2.0) >= 1.0;
  const float progress = float(backwards ? 1.0 - p : p);
  const float eased = applyEase(t.ease, progress);

  if (t.channel == Channel::Position || t.channel == Channel::LocalPosition) {
    Transform& tr = objectOf(target).transform();
    const Vec3 to = Vec3(glm::mix(t.from, t.to, eased));
    if (t.channel == Channel::Position) tr.setPosition(to); else tr.setLocalPosition(to);
  } else if (!applyOther(t, target, progress, eased)) {
    return;
  }
  if (finished) complete(t, target);
}

// --- the pass ---------------------------------------------------------------------------------

void Tweens::onFrame() {
  // While this is set, `sweep` returns at once, so `order_` keeps its positions and a callback
  // that stops tweens cannot free the one being advanced.
  inPass_ = true;
  const size_t n = order_.size();  // tweens made during the pass start on the next one
  for (size_t i = 0; i < n; ++i) {
    // Looked up by index each time because a completion action may append to `order_` and move its
    // storage. The record itself stays put, being held by pointer.
    Tween& t = *slots_[order_[i]];
    // An earlier tween's action may have stopped this one within the same pass.
    if (t.dead) continue;
    if (Object* target = t.target.get())
      advance(t, *target);
    else
      kill(t);
  }
  inPass_ = false;
  sweep();
}

// Only marks the tween; its callbacks live on until `sweep`, so a setter can stop its own tween
// while it runs.
void Tweens::kill(Tween& t) {
  if (t.dead) return;
  t.dead = true;
  hasDead_ = true;
}

// Frees the slots of ended tweens; outside a pass, so no function being run is freed.
void Tweens::sweep() {
  if (inPass_) return;
  // Freeing an action frees what it captured; whatever that stops waits for the next round.
  inPass_ = true;
  while (hasDead_) {
    // Cleared before the scan, so a tween killed by the destructor of a captured object sets it
    // again and brings another round.
    hasDead_ = false;
    std::erase_if(order_, [&](uint32_t slot) {
      Tween& t = *slots_[slot];
      if (!t.dead) return false;
      const uint32_t next = t.generation + 1;
      t = Tween{};
      t.generation = next;
      free_.push_back(slot);
      return true;
    });
  }
  inPass_ = false;
}

const Tweens::Tween* Tweens::find(TweenId id) const {
  // This also turns away a default `TweenId`, whose slot is UINT32_MAX.
  if (id.slot_ >= slots_.size()) return nullptr;
  const Tween& t = *slots_[id.slot_];
  return !t.dead && t.generation == id.generation_ ? &t : nullptr;
}

bool Tweens::running(TweenId id) const { return find(id) != nullptr; }

void Tweens::stop(TweenId id) {
  if (find(id)) kill(*slots_[id.slot_]);
  // Frees the slot right away, or leaves it to the end of the pass when called from a callback.
  sweep();
}

size_t Tweens::stopAll(const Object& target) {
  size_t stopped = 0;
  // Killing leaves `order_` unchanged, so the loop can go on; the removal comes after it.
  for (uint32_t slot : order_) {
    Tween& t = *slots_[slot];
    if (!t.dead && t.target.get() == &target) {
      kill(t);
      ++stopped;
    }
  }
  sweep();
  return stopped;
}

size_t Tweens::count() const {
  size_t n = 0;
  // Dead tweens stay listed until swept, so during a pass they have to be left out.
  for (uint32_t slot : order_) n += slots_[slot]->dead ? 0 : 1;
  return n;
}

size_t Tweens::countOf(const Object& target) const {
  size_t n = 0;
  for (uint32_t slot : order_) n += !slots_[slot]->dead && slots_[slot]->target.get() == &target ? 1 : 0;
  return n;
}

}  // namespace engine

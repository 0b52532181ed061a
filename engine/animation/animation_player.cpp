/*
 * Turns elapsed seconds into poses and events for one object and its children. play() picks a
 * state by name and looks up the object of each track once; advance() moves the clock, writes the
 * sampled values into those transforms and fires the events passed on the way. Event receivers may
 * call play() or stop() in the middle of advance(), so both raise plays_, and a pass that finds it
 * changed gives up at once. Activation registers the player with Animations, which calls advance()
 * while it is playing.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>

#include "engine/animation/animations.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/log.h"

namespace engine {
namespace {
constexpr double kSlack = 1e-6;  // sums of frame times land a hair off the marks
}

Vec3 AnimationTrack::sample(float time) const {
  if (keys.empty()) return Vec3(0.f);
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    if (time < b.time) {
      // Earlier keys are ruled out by now, so time lies from a up to b: with keys at 1 and 3 and
      // time 1.5 the weight is 0.5 / 2 = 0.25.
      const float span = b.time - a.time;
      return span > 0.f ? glm::mix(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

// current_ and bound_ keep their defaults: the bindings point at the original's objects, and the
// copy finds its own in play().
AnimationPlayer::AnimationPlayer(const AnimationPlayer& other)
    : Cloneable(other), states(other.states), defaultState(other.defaultState), unscaledTime(other.unscaledTime) {}

// The reference points into the vector, so the next addState() may leave it dangling; fill the
// state in before adding another.
AnimationState& AnimationPlayer::addState(std::string name, float length, bool loop) {
  states.push_back({std::move(name), length, loop, {}, {}});
  return states.back();
}

const AnimationState* AnimationPlayer::state(std::string_view name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const std::string& AnimationPlayer::currentState() const {
  static const std::string none;
  return current_ < states.size() ? states[current_].name : none;
}

bool AnimationPlayer::play(std::string_view name) {
  // Raised even when the name turns out to be unknown, since that stops the playing state too.
  ++plays_;
  const auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.name == name; });
  if (it == states.end()) {
    Log::warning("animation player " + describe() + " has no state '" + std::string(name) + "'");
    playing_ = false;
    return false;
  }
  current_ = size_t(it - states.begin());
  playing_ = true;
  fresh_ = true;
  time_ = 0;
  bound_.assign(it->tracks.size(), Ref<SceneObject>());
  for (size_t i = 0; i < it->tracks.size(); ++i) {
    const std::string& path = it->tracks[i].path;
    SceneObject* target = path.empty() ? &object() : object().findChild(path);
    if (!target) Log::warning("animation '" + it->name + "' of " + describe() + ": no child '" + path + "'");
    // bound_ runs parallel to the tracks; a missing child leaves an empty slot, which
    // applyTracks() skips.
    bound_[i] = Ref<SceneObject>(target);
  }
  return true;
}

void AnimationPlayer::stop() {
  ++plays_;
  playing_ = false;
}

void AnimationPlayer::advance(float seconds) {
  if (!playing_ || current_ >= states.size()) return;
  const uint64_t play = plays_;
  const double length = std::max(0.f, states[current_].length);
  // A looping state of length 0 is played as a single pass, because taking off the length would
  // never bring `to` down.
  const bool loop = states[current_].loop && length > 0;
  double from = time_;
  double to = time_ + std::max(0.f, seconds);
  bool fromIncluded = std::exchange(fresh_, false);

  // A looping state goes cycle by cycle, so each cycle fires its events once.
  for (int cycle = 0; cycle < 1000; ++cycle) {
    // With length 1, time 0.9 and 0.3 seconds to go, the first cycle covers 0.9 to 1.0 and the
    // second 0 to 0.2, its start included.
    const bool wraps = loop && to >= length;
    const double end = std::min(to, length);
    // Set before the tracks, which sample at time_, and before the events, whose receivers may
    // read it.
    time_ = end;
    applyTracks(states[current_]);
    // After an event has called play() or stop(), time_ and playing_ belong to that call and must
    // not be touched here.
    if (!fire(current_, from, end, fromIncluded) || plays_ != play) return;
    if (!wraps) break;
    to -= length;
    from = 0;
    fromIncluded = true;
    time_ = 0;
  }
  if (!loop && to >= length) playing_ = false;
}

void AnimationPlayer::applyTracks(const AnimationState& s) {
  for (size_t i = 0; i < s.tracks.size() && i < bound_.size(); ++i) {
    SceneObject* target = bound_[i].get();
    if (!target) continue;
    const AnimationTrack& track = s.tracks[i];
    const Vec3 v = track.sample(float(time_));
    Transform& t = target->transform();
    switch (track.property) {
      case TrackProperty::LocalPosition: t.setLocalPosition(v); break;
      case TrackProperty::LocalAngles: t.setLocalAngles(v); break;
      case TrackProperty::LocalScale: t.setLocalScale(v); break;
    }
  }
}

bool AnimationPlayer::fire(size_t stateIndex, double from, double to, bool fromIncluded) {
  const uint64_t play = plays_;
  // Events in time order; a receiver may change the states, so look them up afresh each time.
  std::vector<size_t> due;
  for (size_t i = 0; i < states[stateIndex].events.size(); ++i) {
    const double at = states[stateIndex].events[i].time;
    // The slack is the same at both ends, so an event at a boundary fires in one pass only: after
    // a pass up to 0.5, the next one leaves out an event at 0.5.
    const bool afterFrom = fromIncluded ? at + kSlack >= from : at > from + kSlack;
    if (afterFrom && at <= to + kSlack) due.push_back(i);
  }
  if (due.empty()) return true;
  std::stable_sort(due.begin(), due.end(), [&](size_t a, size_t b) {
    return states[stateIndex].events[a].time < states[stateIndex].events[b].time;
  });
  for (size_t i : due) {
    if (stateIndex >= states.size() || i >= states[stateIndex].events.size()) return false;
    // Sends a copy, as the receiver may change or remove the event that holds the text.
    send(std::string(states[stateIndex].events[i].operation));
    if (plays_ != play) return false;
  }
  return true;
}

void AnimationPlayer::send(const std::string& operation) {
  bool taken = false;
  const auto& components = object().components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->isDestroyPending()) continue;
    // receive() stands before `|| taken` so that later components are still called once one has
    // taken the event.
    guarded("animation event", [c] { return c->describe(); }, [&] { taken = c->receive(operation) || taken; });
  }
  if (!taken) Log::warning("animation event '" + operation + "' of " + describe() + ": no component receives it");
}

void AnimationPlayer::onActivate() {
  if (Scene* scene = object().scene()) scene->engine().service<Animations>().add(*this);
  if (!defaultState.empty()) play(defaultState);
}

// playing_ and time_ are kept, so a player without a default state goes on from the same moment
// when enabled again.
void AnimationPlayer::onDeactivate() {
  if (Scene* scene = object().scene()) scene->engine().service<Animations>().remove(*this);
}

}  // namespace engine

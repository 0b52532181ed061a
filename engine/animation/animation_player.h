#pragma once
// Animation players: named states with a length, timed events and optional keyframe tracks.
//
// An event names an operation; when the playing state's time passes the event's time, the
// player calls `receive(operation)` on every component of its own object (a warning is
// logged when none of them has it). Each event fires once per pass of the state: once for a
// state that plays through, once per cycle for a looping one. Tracks drive the local
// position, Euler angles or scale of the object or of a child found by path, interpolated
// linearly between keyframes. Players advance in game time (or real time when `unscaledTime`)
// in the animation phase of the frame, after the tweens; a disabled player stands still.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

struct AnimationEvent {
  float time = 0.f;
  std::string operation;
};

enum class TrackProperty : uint8_t { LocalPosition, LocalAngles, LocalScale };

struct Keyframe {
  float time = 0.f;
  Vec3 value{0.f};
};

struct AnimationTrack {
  std::string path;  // '/'-separated from the player's object; empty: the object itself
  TrackProperty property = TrackProperty::LocalPosition;
  std::vector<Keyframe> keys;  // by ascending time

  Vec3 sample(float time) const;  // held before the first key and after the last
};

struct AnimationState {
  std::string name;
  float length = 1.f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<AnimationTrack> tracks;
};

class AnimationPlayer final : public Cloneable<AnimationPlayer> {
 public:
  AnimationPlayer() = default;
  // A copy takes the states and settings; it is not playing.
  AnimationPlayer(const AnimationPlayer& other);

  std::vector<AnimationState> states;
  std::string defaultState;  // played from the start each time the player is enabled
  bool unscaledTime = false;

  AnimationState& addState(std::string name, float length, bool loop = false);
  const AnimationState* state(std::string_view name) const;

  // Plays a state from its start; false (and a warning) when there is no such state.
  bool play(std::string_view name);
  void stop();
  bool playing() const { return playing_; }
  // Playing a state that loops: it never ends by itself.
  bool looping() const { return playing_ && current_ < states.size() && states[current_].loop; }
  // The state played last (still named after it has played through), or empty.
  const std::string& currentState() const;
  double time() const { return time_; }

  // Moves the playing state on by `seconds`: tracks, then events in time order.
  void advance(float seconds);

  void onActivate() override;
  void onDeactivate() override;

 private:
  void applyTracks(const AnimationState& s);
  // Fires the events in [from, to] (from excluded unless `fromIncluded`); false when an
  // event started another state or stopped this one.
  bool fire(size_t stateIndex, double from, double to, bool fromIncluded);
  void send(const std::string& operation);

  size_t current_ = SIZE_MAX;
  bool playing_ = false;
  bool fresh_ = false;  // nothing of the state has been played yet: events at 0 are due
  double time_ = 0;
  uint64_t plays_ = 0;  // grows with each play or stop; tells a pass that an event changed it
  std::vector<Ref<SceneObject>> bound_;  // per track of the current state
};

}  // namespace engine

#pragma once
// Random input for the storm: gestures (taps, drags, releases without a press, Back presses)
// cut into pointer and key events and fed to the engine's input a few at a time, frame by
// frame, so that they land at any moment and now and then one falls inside another. Seeded:
// the same seed and the same game give the same events. The last events are kept for a report.
//
//   InputStorm storm(seed, aim);
//   storm.burst(200);  // events, in whole gestures
//   while (storm.bursting()) { storm.feed(input, frame, "menu"); engine.step(dt); }
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/random.h"

namespace engine {
class Input;
}

// Where a finger goes down or lets go.
enum class StormTarget { Anywhere, Widget, Product, Box };

struct StormEvent {
  enum Kind { Press, Move, Release, Back };
  Kind kind = Press;
  engine::Vec2 at{0.f};
  long frame = 0;
  std::string where;  // what showed when it was fed
};

class InputStorm {
 public:
  // A point on the screen for a target (a random one of its kind).
  using Aim = std::function<engine::Vec2(StormTarget, engine::Random&)>;

  static constexpr int kMostEventsPerFrame = 64;
  static constexpr double kSlowShare = 0.02;  // of the gestures, with frames between their events
  static constexpr size_t kKept = 60;  // events kept for the report

  InputStorm(uint32_t seed, Aim aim);

  // Queues gestures of `events` more events in all (the last gesture finishes, so a few more).
  void burst(int events) { left_ += events; }
  // Gestures or events are left to feed.
  bool bursting() const { return left_ > 0 || !queue_.empty(); }
  // Feeds this frame's share: a few events, up to the next pause a gesture makes.
  void feed(engine::Input& input, long frame, const std::string& where);

  long gestures() const { return gestures_; }
  long events() const { return events_; }
  // The last events fed, oldest first, one a line.
  std::string tail() const;
  engine::Random& random() { return random_; }

 private:
  struct Step {
    StormEvent::Kind kind;
    engine::Vec2 at;
    int holdFrames = 0;  // frames without feeding after this one
  };
  void queueGesture();
  void tap();
  void drag();
  void strayRelease();
  void back();
  int between(int low, int high) { return random_.range(low, high + 1); }
  bool chance(double p) { return random_.value() < p; }
  // Frames to wait after an event of the gesture being made: up to `most` if it is slow.
  int hold(int most) { return slow_ ? between(0, most) : 0; }

  engine::Random random_;
  Aim aim_;
  std::deque<Step> queue_;
  std::deque<StormEvent> kept_;
  long left_ = 0;  // events still to make into gestures
  long gestures_ = 0;
  long events_ = 0;
  long holdUntil_ = -1;
  bool slow_ = false;  // the gesture being made takes its time
};

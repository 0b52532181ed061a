/*
 * Cuts random gestures into press, move, release and back steps and plays them into the engine's
 * input. feed() takes steps from queue_, and when that runs dry it has queueGesture() choose a
 * gesture, whose method appends its steps. One random stream, random_, serves choices, points and
 * pauses, so adding, dropping or reordering a draw changes everything that follows for a seed.
 * Callers must pass growing frame numbers, because pauses are kept as a frame to wait for.
 */
#include "tests/storm/input_storm.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/input/input.h"

namespace {

// One of the entries, each as likely as its weight says.
template <class T>
const T& Weighted(const std::vector<std::pair<T, int>>& entries, engine::Random& random) {
  int total = 0;
  for (const auto& entry : entries) total += entry.second;
  int roll = random.range(0, total);
  // Each weight is taken off the roll until it drops below zero. With weights 55, 25 and 20, a
  // roll of 60 goes to 5 and then to -20, which picks the second entry.
  for (const auto& entry : entries)
    if ((roll -= entry.second) < 0) return entry.first;
  // Not reached with positive weights, but the list must not be empty. The reference returned
  // points into the list, which has to outlive it.
  return entries.back().first;
}

// Indexed by the enum's value, so the names must stay in the order of StormEvent::Kind.
const char* Name(StormEvent::Kind kind) {
  static constexpr const char* kNames[] = {"press", "move", "release", "back"};
  return kNames[size_t(kind)];
}

// Where taps go: mostly on what can be pressed, so that the storm opens what a finger opens.
const std::vector<std::pair<StormTarget, int>> kTapAt = {
    {StormTarget::Widget, 55}, {StormTarget::Anywhere, 25}, {StormTarget::Product, 20}};
const std::vector<std::pair<StormTarget, int>> kDragFrom = {
    {StormTarget::Product, 50}, {StormTarget::Widget, 20}, {StormTarget::Anywhere, 30}};
const std::vector<std::pair<StormTarget, int>> kDragTo = {
    {StormTarget::Box, 40}, {StormTarget::Anywhere, 45}, {StormTarget::Widget, 15}};
const std::vector<std::pair<StormTarget, int>> kStrayAt = {{StormTarget::Anywhere, 60}, {StormTarget::Widget, 40}};

}  // namespace

InputStorm::InputStorm(uint32_t seed, Aim aim) : random_(seed), aim_(std::move(aim)) {}

void InputStorm::queueGesture() {
  using Make = void (InputStorm::*)();
  static const std::vector<std::pair<Make, int>> kGestures = {
      {&InputStorm::tap, 45}, {&InputStorm::drag, 30}, {&InputStorm::strayRelease, 12}, {&InputStorm::back, 13}};
  // Most gestures are quick, all within a frame; a few take their time, as a hand would.
  slow_ = chance(kSlowShare);
  // left_ falls by the steps really queued, so it can go negative: 3 left and a drag of 10 steps
  // give -7. The next burst() adds to that remainder and so makes up for the excess.
  const size_t before = queue_.size();
  (this->*Weighted(kGestures, random_))();
  left_ -= long(queue_.size() - before);
  ++gestures_;
  // Most gestures follow at once, some after a short gap.
  if (!queue_.empty() && chance(0.01)) queue_.back().holdFrames += between(1, 6);
}

void InputStorm::tap() {
  const engine::Vec2 at = aim_(Weighted(kTapAt, random_), random_);
  // hold() gives 0 unless the gesture is slow, so press and release can land in the same frame.
  queue_.push_back({StormEvent::Press, at, hold(4)});
  queue_.push_back({StormEvent::Release, at + engine::Vec2(float(between(-3, 3)), float(between(-3, 3)))});
}

void InputStorm::drag() {
  const engine::Vec2 from = aim_(Weighted(kDragFrom, random_), random_);
  const engine::Vec2 to = aim_(Weighted(kDragTo, random_), random_);
  const int moves = between(1, 8);
  queue_.push_back({StormEvent::Press, from, hold(2)});
  for (int i = 1; i <= moves; ++i) {
    const engine::Vec2 jitter(float(between(-20, 20)), float(between(-20, 20)));
    // The points are spread evenly from start to end before the jitter: with 4 moves they lie at
    // 25, 50, 75 and 100 percent of the way.
    queue_.push_back({StormEvent::Move, glm::mix(from, to, float(i) / float(moves)) + jitter, hold(2)});
    // A second finger, the Back key or a lifted finger now and then in the middle of a drag.
    if (chance(0.02)) queue_.push_back({StormEvent::Press, aim_(StormTarget::Anywhere, random_)});
    if (chance(0.02)) back();
    // The drag is not cut short here, so its later moves and its final release can arrive with no
    // finger down.
    if (chance(0.01)) queue_.push_back({StormEvent::Release, aim_(StormTarget::Anywhere, random_)});
  }
  queue_.push_back({StormEvent::Release, to});
}

void InputStorm::strayRelease() { queue_.push_back({StormEvent::Release, aim_(Weighted(kStrayAt, random_), random_)}); }

// The point is a filler: neither feed() nor tail() uses it for a Back press.
void InputStorm::back() { queue_.push_back({StormEvent::Back, engine::Vec2(0.f)}); }

void InputStorm::feed(engine::Input& input, long frame, const std::string& where) {
  if (frame < holdUntil_) return;
  for (int budget = between(1, kMostEventsPerFrame); budget > 0; --budget) {
    if (queue_.empty()) {
      if (left_ <= 0) return;
      queueGesture();
      if (queue_.empty()) continue;
    }
    // Copied, because pop_front() destroys the queued element.
    const Step step = queue_.front();
    queue_.pop_front();
    switch (step.kind) {
      case StormEvent::Press: input.pointerDown(step.at); break;
      case StormEvent::Move: input.pointerMove(step.at); break;
      case StormEvent::Release: input.pointerUp(step.at); break;
      case StormEvent::Back: input.pressBack(); break;
    }
    ++events_;
    kept_.push_back({step.kind, step.at, frame, where});
    if (kept_.size() > kKept) kept_.pop_front();
    if (step.holdFrames > 0) {
      // A hold of 3 fed at frame 10 gives 14: frames 11 to 13 feed nothing and 14 goes on. The
      // rest of this frame's budget is dropped.
      holdUntil_ = frame + 1 + step.holdFrames;
      return;
    }
  }
}

std::string InputStorm::tail() const {
  std::string out;
  for (const StormEvent& e : kept_) {
    char line[160];
    if (e.kind == StormEvent::Back)
      std::snprintf(line, sizeof line, "  frame %ld  %-7s            on %s\n", e.frame, Name(e.kind), e.where.c_str());
    else
      std::snprintf(line, sizeof line, "  frame %ld  %-7s %6.1f %6.1f on %s\n", e.frame, Name(e.kind), double(e.at.x),
                    double(e.at.y), e.where.c_str());
    out += line;
  }
  return out;
}

/*
 * Resumes suspended coroutines in passes over one list of shared states, a state for each started
 * routine. A wait stores the innermost frame in the state and arms it with a condition; a later
 * pass finds the state ready and resumes that frame. Nested routines borrow the state of the
 * outermost one, so the scheduler sees a single routine however deep the calls go. Whether by
 * return, failure or stop, a routine ends in finish, which destroys the outermost frame.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/guard.h"
#include "engine/time.h"

namespace engine {
namespace {
constexpr double kTimeSlack = 1e-7;  // sums of frame times land a hair short of round numbers
}  // namespace

// --- Routine ---------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning the parent's handle passes control straight to it. Without a parent, or after a
// failure, the no-op handle gives control back to resume(), which then finishes the routine.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A failed step ends the whole routine: the awaiting routine does not go on.
  if (p.continuation && !(p.state && p.state->failed)) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  const std::string owner = state ? state->ownerName : std::string("a routine");
  guarded("routine step", owner, [] { throw; });
  if (state) state->failed = true;
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  auto& cp = child.promise();
  cp.state = parent.promise().state;
  cp.continuation = parent;
  if (cp.state) cp.state->current = child;
  return child;
}

// --- waits ------------------------------------------------------------------------------------

void Wait::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->current = h;
  s->scheduler->arm(*s, kind, seconds);
}

bool RoutineHandle::running() const {
  auto s = state_.lock();
  return s && !s->finished;
}

bool RoutineHandle::Awaiter::await_ready() const noexcept {
  auto s = target.lock();
  return !s || s->finished;
}

void RoutineHandle::Awaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->current = h;
  s->awaited = target;
  s->scheduler->arm(*s, WaitKind::Routine, 0);
}

// --- scheduler ----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { stopAll(); }

void RoutineScheduler::setWait(RoutineState& s, WaitKind kind) {
  // Keeps fixedStepWaiters_ equal to the number of states waiting for a fixed step, so a wait must
  // be changed nowhere else.
  if (s.wait == WaitKind::FixedStep) --fixedStepWaiters_;
  if (kind == WaitKind::FixedStep) ++fixedStepWaiters_;
  s.wait = kind;
}

void RoutineScheduler::arm(RoutineState& s, WaitKind kind, double seconds) {
  setWait(s, kind);
  // A wait made in pass 5 is not ready before pass 6, as ready() wants a smaller number than the
  // current one.
  s.pass = passCount_;
  if (kind == WaitKind::GameTime) s.until = time_.gameTime + seconds;
  if (kind == WaitKind::RealTime) s.until = time_.realTime + seconds;
}

RoutineHandle RoutineScheduler::start(Routine routine, Component* owner) {
  if (!routine.valid()) return {};
  auto state = std::make_shared<RoutineState>();
  state->scheduler = this;
  Routine::Handle h = routine.release();
  h.promise().state = state.get();
  state->top = h;
  state->current = h;
  state->owner = Ref<Component>(owner);
  state->ownerName = owner ? owner->describe() : std::string("(no owner)");
  if (owner) ++owner->ownedRoutines_;
  // Listed before it first runs, as the body may start or stop routines itself. One that never
  // waits is already finished when the handle is returned.
  states_.push_back(state);
  resume(*state);
  return RoutineHandle(state);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (auto s = handle.state().lock()) finish(*s);
}

void RoutineScheduler::stopOwnedBy(const Component& owner) {
  if (owner.ownedRoutines_ == 0) return;  // most components own none; spare the walk
  // By index, because destroying a frame runs destructors that may start routines and grow the
  // list.
  for (size_t i = 0; i < states_.size(); ++i) {
    auto& s = *states_[i];
    if (!s.finished && s.owner.get() == &owner) finish(s);
  }
}

void RoutineScheduler::stopAll() {
  for (size_t i = 0; i < states_.size(); ++i) finish(*states_[i]);
  if (depth_ == 0) states_.clear();
}

size_t RoutineScheduler::running() const {
  return size_t(std::count_if(states_.begin(), states_.end(),
                              [](const auto& s) { return !s->finished; }));
}

bool RoutineScheduler::ready(const RoutineState& s, bool fixedStep) const {
  if (s.finished || s.running || s.pass >= passCount_) return false;
  switch (s.wait) {
    case WaitKind::FixedStep: return fixedStep;
    case WaitKind::None: return false;
    default: break;
  }
  if (fixedStep) return false;
  switch (s.wait) {
    case WaitKind::Frame: return true;
    // Ten steps of 0.1 sum to 0.9999999999999999, so a wait of 1 second needs the slack to end on
    // the tenth.
    case WaitKind::GameTime: return time_.gameTime + kTimeSlack >= s.until;
    case WaitKind::RealTime: return time_.realTime + kTimeSlack >= s.until;
    case WaitKind::Routine: {
      auto target = s.awaited.lock();
      return !target || target->finished;
    }
    default: return false;
  }
}

size_t RoutineScheduler::nextReady(size_t from, size_t n, bool fixedStep) const {
  // Nothing runs while it looks, so the list's end and the clock are read once.
  const size_t end = std::min(n, states_.size());
  // Must match the game-time test in ready(), or the shortcut would skip routines that are due.
  const double due = time_.gameTime + kTimeSlack;
  for (size_t i = from; i < end; ++i) {
    const RoutineState& s = *states_[i];
    // Most routines wait out a time that has not come: told apart with one comparison.
    if (s.wait == WaitKind::GameTime && due < s.until) continue;
    if (ready(s, fixedStep)) return i;
  }
  return n;
}

void RoutineScheduler::pass(bool fixedStep) {
  ++passCount_;
  if (fixedStep && fixedStepWaiters_ == 0) return;
  ++depth_;
  const size_t n = states_.size();  // routines started during the pass wait for the next one
  // Searched afresh after each resume, because one routine can end another's wait: one that awaits
  // a routine earlier in the list can go on in the same pass, one that awaits a later routine only
  // in a following pass.
  for (size_t i = nextReady(0, n, fixedStep); i < n; i = nextReady(i + 1, n, fixedStep)) {
    auto keep = states_[i];  // the state outlives its own resumption even if stopped meanwhile
    resume(*keep);
  }
  --depth_;
  // Removing states shifts the indices, so it waits until no outer pass or resume is under way.
  if (depth_ == 0 && hasFinished_) {
    std::erase_if(states_, [](const auto& s) { return s->finished; });
    hasFinished_ = false;
  }
}

void RoutineScheduler::resume(RoutineState& s) {
  setWait(s, WaitKind::None);
  s.running = true;
  ++depth_;
  s.current.resume();
  --depth_;
  s.running = false;
  // Must come after running is cleared, or finish would only note the stop request again.
  if (s.stopRequested || s.failed || s.top.done()) finish(s);
}

void RoutineScheduler::finish(RoutineState& s) {
  if (s.finished) return;
  if (s.running) {  // cannot free a frame that is on the call stack; it ends at its next wait
    s.stopRequested = true;
    return;
  }
  // Set before the frame is destroyed, so a destructor that stops this routine again returns at
  // once.
  s.finished = true;
  hasFinished_ = true;
  setWait(s, WaitKind::None);
  if (Component* owner = s.owner.get(); owner && owner->ownedRoutines_ > 0) --owner->ownedRoutines_;
  if (s.top) {
    auto top = std::exchange(s.top, {});
    top.destroy();  // takes every nested routine with it
  }
}

}  // namespace engine

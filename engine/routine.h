#pragma once
// Resumable routines on C++20 coroutines. A routine is started on a component and belongs
// to it: it stops when the component's object is deactivated or destroyed.
//
//   engine::Routine Door::_Close() {
//     co_await engine::waitSeconds(0.5);   // game time: stands still at time scale 0
//     co_await engine::nextFixedStep();
//     co_await LoadSound(path, onClip);    // a nested routine runs to its end
//   }
//   startRoutine(_Close());
//
// Every wait resumes on a later pass than the one it was made in, so a routine never
// runs twice in one frame. Routines resume in the order they were started.
// Do not write routines as capturing lambdas (the lambda dies before the routine does);
// use member functions, free functions with parameters, or `routineOf`.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class RoutineScheduler;
struct Time;

enum class WaitKind { None, Frame, FixedStep, GameTime, RealTime, Routine };

struct RoutineState {
  // What every pass reads comes first, on one cache line.
  WaitKind wait = WaitKind::None;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
  bool failed = false;
  double until = 0;
  uint64_t pass = 0;  // scheduler pass in which the wait was made
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<> top;      // outermost frame; owned, destroyed when finished
  std::coroutine_handle<> current;  // innermost suspended frame, resumed next
  std::weak_ptr<RoutineState> awaited;
  Ref<Component> owner;
  std::string ownerName;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  bool valid() const { return bool(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it inside the awaiting one, which goes on when it ends.
  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() & noexcept { return {handle_}; }
  NestedAwaiter operator co_await() && noexcept { return {handle_}; }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// A weak handle to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const;
  const std::weak_ptr<RoutineState>& state() const { return state_; }

  struct Awaiter {
    std::weak_ptr<RoutineState> target;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() const noexcept { return {state_}; }

 private:
  std::weak_ptr<RoutineState> state_;
};

struct Wait {
  WaitKind kind;
  double seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};

inline Wait nextFrame() { return {WaitKind::Frame}; }
inline Wait nextFixedStep() { return {WaitKind::FixedStep}; }
inline Wait waitSeconds(double s) { return {WaitKind::GameTime, s}; }
inline Wait waitRealSeconds(double s) { return {WaitKind::RealTime, s}; }

// Keeps a callable alive inside the routine it produces: routineOf([=] { ... co_await ... }).
template <class Fn>
Routine routineOf(Fn fn) {
  co_await fn();
}

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineHandle start(Routine routine, Component* owner);
  void stop(const RoutineHandle& handle);
  void stopOwnedBy(const Component& owner);
  void stopAll();

  // After each fixed step: routines waiting for it.
  void resumeFixedStep() { pass(true); }
  // After the frame hooks: routines waiting for the frame, for time, or for another routine.
  void resumeFrame() { pass(false); }

  size_t running() const;
  void arm(RoutineState& s, WaitKind kind, double seconds);

 private:
  void pass(bool fixedStep);
  bool ready(const RoutineState& s, bool fixedStep) const;
  // The first routine at `from` or after, below `n`, that is ready to resume; `n` when none is.
  size_t nextReady(size_t from, size_t n, bool fixedStep) const;
  void resume(RoutineState& s);
  void finish(RoutineState& s);

  void setWait(RoutineState& s, WaitKind kind);

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> states_;
  size_t fixedStepWaiters_ = 0;  // most frames have none: their fixed-step passes are skipped
  uint64_t passCount_ = 1;
  int depth_ = 0;  // > 0 while a pass runs: finished states are squeezed out afterwards
  bool hasFinished_ = false;  // some state finished since they were last squeezed out
};

}  // namespace engine

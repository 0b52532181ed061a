/*
 * Both waits share one path: make sure the engine has its utility component, start a routine on
 * it, wait on the chosen clock, then run the action under a guard. The component reference and the
 * log flag sit in an engine service, which the static calls and the routines both read.
 */
#include "core/chronos.h"

#include "core/debug_log.h"
#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/scene.h"
#include "engine/service.h"

namespace {

// Kept in the engine so that every new engine starts without a utility object.
struct ChronosState final : engine::Service {
  engine::Ref<Chronos> instance;
  bool chronosInit = false;
};

ChronosState& state() { return engine::Engine::current().service<ChronosState>(); }

}  // namespace

engine::Ref<Chronos> Chronos::instance() { return state().instance; }

void Chronos::setInstance(engine::Ref<Chronos> chronos) { state().instance = std::move(chronos); }

void Chronos::CheckInit() {
  if (instance()) return;
  DebugLog::Log("Chronos usage detected!!");
  DebugLog::Log("Chronos Init...");
  engine::SceneObject& holder = engine::currentScene().create("[UTILITY]Chronos");
  holder.hidden = true;
  setInstance(holder.add<Chronos>());
}

// Keeps the first component: a later one destroys its whole object, not just itself, and returns
// before it can replace the reference.
void Chronos::onCreate() {
  const engine::Ref<Chronos> current = instance();
  if (current && current.get() != this) {
    object().scene()->destroy(object());
    return;
  }
  setInstance(*this);
}

Chronos::Handle Chronos::WaitOnSecond(Action act, float delay) {
  CheckInit();
  return instance()->startRoutine(instance()->_WaitOnSecond(std::move(act), delay));
}

Chronos::Handle Chronos::WaitOnRealtimeSecond(Action act, float delay) {
  CheckInit();
  return instance()->startRoutine(instance()->_WaitOnRealtimeSecond(std::move(act), delay));
}

// Reads the instance without CheckInit, so cancelling never creates the utility object. The handle
// is emptied even when nothing was running.
void Chronos::Cancel(Handle& handle) {
  if (engine::Ref<Chronos> chronos = instance(); chronos && handle.running()) chronos->stopRoutine(handle);
  handle = {};
}

engine::Routine Chronos::_WaitOnSecond(Action act, float delay) {
  return Fire(std::move(act), engine::waitSeconds(delay));
}

engine::Routine Chronos::_WaitOnRealtimeSecond(Action act, float delay) {
  return Fire(std::move(act), engine::waitRealSeconds(delay));
}

engine::Routine Chronos::Fire(Action act, engine::Wait wait) {
  const engine::Time& clock = object().scene()->engine().time();
  // Must be read before the wait: for a call in frame 120 whose wait ends in 120, the loop holds
  // the action until 121.
  const auto scheduledIn = clock.frameNumber;
  co_await wait;
  // Asked for from a frame hook, a zero delay would otherwise end later in that same frame.
  while (clock.frameNumber == scheduledIn) co_await engine::nextFrame();
  // Comes before the action, so the line is logged even if the action fails or is empty.
  IsInitDone();
  if (act) engine::guarded("delayed action", describe(), act);
}

void Chronos::IsInitDone() {
  ChronosState& s = state();
  if (s.chronosInit) return;
  DebugLog::Log("Chronos Init Done!");
  s.chronosInit = true;
}

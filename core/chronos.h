#pragma once
// Delayed actions. `WaitOnSecond` counts game time (it stands still while the time scale is
// 0), `WaitOnRealtimeSecond` real time. The waiting routine belongs to a hidden utility
// object, not to the caller, so the action still fires if the caller is hidden or gone. Each
// returns a handle: `Cancel` with it drops an action that has not fired yet.
//
//   Chronos::Handle arrival = Chronos::WaitOnSecond([] { Arrive(); }, 0.5f);
//   Chronos::Cancel(arrival);  // a later move makes this arrival stale
#include <functional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"

class Chronos final : public engine::Cloneable<Chronos> {
 public:
  using Action = std::function<void()>;
  using Handle = engine::RoutineHandle;

  // `act` runs once, never inside this call: even a delay of 0 fires on a later frame.
  static Handle WaitOnSecond(Action act, float delay);
  static Handle WaitOnRealtimeSecond(Action act, float delay);
  // The action of `handle` will not run; nothing when it has run or was cancelled already.
  static void Cancel(Handle& handle);

  // The utility component of the running engine; empty until the first delayed action.
  static engine::Ref<Chronos> instance();

  engine::Routine _WaitOnSecond(Action act, float delay);
  engine::Routine _WaitOnRealtimeSecond(Action act, float delay);
  // Notes, once per engine, that delayed actions have begun to fire.
  void IsInitDone();

  // A second utility component removes itself and leaves the first in place.
  void onCreate() override;

 private:
  static void setInstance(engine::Ref<Chronos> chronos);
  static void CheckInit();
  engine::Routine Fire(Action act, engine::Wait wait);
};

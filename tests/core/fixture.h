#pragma once
// A fresh engine per test on the virtual clock (frames of 1/60 s), a quiet log, the debug
// switch back on afterwards, and a host component to run routines on.
#include "core/debug_log.h"
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/routine.h"
#include "testkit/fresh_engine_test.h"

struct RoutineHost : engine::Cloneable<RoutineHost> {};

class CoreTest : public FreshEngineTest {
 protected:
  ~CoreTest() override { DebugLog::isDebugBuild = true; }

  engine::Assets& assets() { return engine_.service<engine::Assets>(); }
  engine::Time& time() { return engine_.time(); }

  // Starts `routine` on a host object of its own.
  engine::RoutineHandle start(engine::Routine routine) {
    auto& host = scene().create("host").add<RoutineHost>();
    return host.startRoutine(std::move(routine));
  }
  // Frames until `handle` has finished (at most `limit` of them); the frames it took.
  int runToEnd(const engine::RoutineHandle& handle, int limit = 600) {
    int n = 0;
    while (handle.running() && n < limit) {
      frame();
      ++n;
    }
    return n;
  }
};

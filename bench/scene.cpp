// The scene workload (see scene_workload.h) on the bare engine: builds it, runs 600 frames
// and prints what it cost. A standalone program, so it can be timed from outside next to
// a peer engine running the same workload; peak memory comes from outside too:
//   /usr/bin/time -v build/release/bench_scene
// Goals: under 50 µs per frame, no allocation per frame once running, under 10 MB.
#include <chrono>
#include <cstdio>

#include "bench/alloc_count.h"
#include "bench/scene_workload.h"
#include "engine/log.h"

namespace {

// Allocations are counted after the timed frames, once every screen has been shown and
// every list has grown to the size it keeps, over one more round of the screens.
constexpr int kCountedFrames = scene_workload::kScreens * scene_workload::kFramesPerScreen;

}  // namespace

int main() {
  using Clock = std::chrono::steady_clock;
  using namespace scene_workload;
  engine::Log::setEcho(false);
  engine::Engine engine;

  const auto t0 = Clock::now();
  build(engine, [](engine::SceneObject&) {});
  const auto t1 = Clock::now();
  for (int i = 0; i < kFrames; ++i) engine.step(kFrameSeconds);
  const auto t2 = Clock::now();
  const long wakeUps = gWakeUps;

  // Steady state: the same workload carried on, with the heap watched.
  const long before = alloc_count::allocations();
  for (int i = 0; i < kCountedFrames; ++i) engine.step(kFrameSeconds);
  const long made = alloc_count::allocations() - before;

  std::printf("objects=%d frames=%d\n", kObjects, kFrames);
  std::printf("build_usec=%.0f\n", microseconds(t1 - t0));
  std::printf("usec_per_frame=%.1f\n", microseconds(t2 - t1) / kFrames);
  std::printf("timer_wakeups=%ld\n", wakeUps);
  std::printf("allocs_per_frame=%.2f\n", double(made) / kCountedFrames);
  return 0;
}

// The scene workload (see scene_workload.h) written as bare C++ -- plain structs and loops, no
// scene objects, hooks, routines or tween service -- timed next to the engine running it, so
// the engine's cost over that floor is measured in one place:
//   taskset -c 3 build/release/bench_scene_floor [rounds] [floor|engine]
// (naming one side runs only that one, for a profiler to look at).
// Both run the same frames with the same random draws in the same order; the program checks
// that they end on the same wake-up count and the same positions, bit for bit, and fails
// otherwise, so a floor that skipped work would show. Each round builds both afresh; the
// medians over the rounds are printed, with their ratio (goal: the engine within 2x).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "bench/alloc_count.h"
#include "bench/scene_workload.h"
#include "engine/log.h"

namespace {

using namespace scene_workload;
using Clock = std::chrono::steady_clock;

// What a round measured, and what it ended on, to hold the two runs against each other.
struct Outcome {
  double usecPerFrame = 0;
  double allocsPerFrame = 0;
  long wakeUps = 0;
  std::vector<Vec3> positions;  // the grid objects', in grid order
};

// --- the floor ---------------------------------------------------------------------------------

namespace bare {

// Sine in-out, as the engine's tweens shape it: flat at both ends, steepest in the middle.
float inSine(float t) { return 1.f - std::cos(t * glm::pi<float>() * 0.5f); }
float inOutSine(float t) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  return t < 0.5f ? inSine(2.f * t) * 0.5f : 1.f - inSine(2.f - 2.f * t) * 0.5f;
}

// A grid object: its child only sits there; the move repeats from `from` to `to`, and the
// sleeper wakes at `wakeAt` game seconds.
struct Cell {
  Vec3 position{0.f};
  Vec3 childPosition{0.f};
  Vec3 from{0.f}, to{0.f};
  double moveSeconds = 0;
  double wakeAt = 0;
};

struct Box {
  Vec2 at{0.f}, size{0.f};
};

struct Row {
  Box label, button;
  std::string text;
  bool interactable = true;
};

struct Screen {
  Box box;
  bool shown = false;
  std::array<Row, kScreenRows> rows;
};

class World {
 public:
  explicit World(uint32_t seed) : random_(seed) {
    cells_.reserve(size_t(kObjects));
    for (int x = 0; x < kColumns; ++x)
      for (int y = 0; y < kRows; ++y)
        for (int z = 0; z < kLayers; ++z) {
          Cell& c = cells_.emplace_back();
          c.position = Vec3(float(x) * kSpacing, float(y) * kSpacing, float(z) * kSpacing);
          c.childPosition = Vec3(0, 0.5f, 0);
          // The move takes its start where the cell stands when it first runs: here.
          c.from = c.position;
          c.to = c.position + Vec3(0, 0.5f, 0.6f);
          c.moveSeconds = random_.range(0.8f, 1.8f);
        }
    for (int s = 0; s < kScreens; ++s) {
      Screen& screen = screens_[size_t(s)];
      screen.box = {Vec2(0.f), Vec2(720.f, 1280.f)};
      screen.shown = s == 0;
      for (int r = 0; r < kScreenRows; ++r) {
        const float y = 1200.f - 80.f * float(r);
        Row& row = screen.rows[size_t(r)];
        row.label = {Vec2(40.f, y), Vec2(400.f, 60.f)};
        row.button = {Vec2(480.f, y), Vec2(200.f, 60.f)};
        row.text = "Row " + std::to_string(r);
        row.text.reserve(32);
      }
    }
  }

  void step(double seconds) {
    gameTime_ += seconds;
    // The sleepers take their first wait on the first frame, as routines begun then do.
    if (!started_)
      for (Cell& c : cells_) c.wakeAt = gameTime_ + random_.range(0.1f, 0.5f);
    started_ = true;
    switchScreens();
    wakeSleepers();
    moveCells();
  }

  long wakeUps() const { return wakeUps_; }
  std::vector<Vec3> positions() const {
    std::vector<Vec3> out;
    for (const Cell& c : cells_) out.push_back(c.position);
    return out;
  }

 private:
  static constexpr double kSlack = 1e-7;  // the engine's allowance for summed frame times

  void switchScreens() {
    if (++frame_ < kFramesPerScreen) return;
    frame_ = 0;
    screens_[shown_].shown = false;
    shown_ = (shown_ + 1) % screens_.size();
    screens_[shown_].shown = true;
    const int n = std::snprintf(label_.data(), label_.size(), "Visit %d", ++visits_);
    screens_[shown_].rows[0].text.assign(label_.data(), size_t(std::max(n, 0)));
  }

  void wakeSleepers() {
    for (Cell& c : cells_) {
      if (gameTime_ + kSlack < c.wakeAt) continue;
      ++wakeUps_;
      c.wakeAt = gameTime_ + random_.range(0.1f, 0.5f);
    }
  }

  void moveCells() {
    // Every move started at time 0 and restarts from its start each cycle.
    for (Cell& c : cells_) {
      const double cycle = std::floor(gameTime_ / c.moveSeconds);
      const double p = std::clamp((gameTime_ - cycle * c.moveSeconds) / c.moveSeconds, 0.0, 1.0);
      c.position = glm::mix(c.from, c.to, inOutSine(float(p)));
    }
  }

  engine::Random random_;
  std::vector<Cell> cells_;
  std::array<Screen, kScreens> screens_;
  double gameTime_ = 0;
  bool started_ = false;
  long wakeUps_ = 0;
  int frame_ = 0;
  size_t shown_ = 0;
  int visits_ = 0;
  std::array<char, 16> label_{};
};

}  // namespace bare

// --- one round of each -------------------------------------------------------------------------

// Frames after the timed ones over which allocations are counted: one more round of screens.
constexpr int kCountedFrames = kScreens * kFramesPerScreen;

template <class StepFrame>
void timeFrames(Outcome& out, StepFrame&& stepFrame) {
  const auto t0 = Clock::now();
  for (int i = 0; i < kFrames; ++i) stepFrame();
  out.usecPerFrame = microseconds(Clock::now() - t0) / kFrames;
}

template <class StepFrame>
void countAllocations(Outcome& out, StepFrame&& stepFrame) {
  const long before = alloc_count::allocations();
  for (int i = 0; i < kCountedFrames; ++i) stepFrame();
  out.allocsPerFrame = double(alloc_count::allocations() - before) / kCountedFrames;
}

Outcome runFloor() {
  Outcome out;
  bare::World world(engine::EngineOptions{}.seed);
  auto stepFrame = [&] { world.step(kFrameSeconds); };
  timeFrames(out, stepFrame);
  out.wakeUps = world.wakeUps();
  out.positions = world.positions();
  countAllocations(out, stepFrame);
  return out;
}

Outcome runEngine() {
  Outcome out;
  gWakeUps = 0;
  engine::Engine engine;
  build(engine, [](engine::SceneObject&) {});
  auto stepFrame = [&] { engine.step(kFrameSeconds); };
  timeFrames(out, stepFrame);
  out.wakeUps = gWakeUps;
  for (const auto& root : engine.scene().roots())
    if (root->name() == "Cell") out.positions.push_back(root->transform().position());
  countAllocations(out, stepFrame);
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::setEcho(false);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const std::string only = argc > 2 ? argv[2] : "";
  std::vector<double> floorTimes, engineTimes;
  Outcome floorRun, engineRun;
  for (int r = 0; r < rounds; ++r) {
    if (only != "engine") floorTimes.push_back((floorRun = runFloor()).usecPerFrame);
    if (only != "floor") engineTimes.push_back((engineRun = runEngine()).usecPerFrame);
  }
  if (!only.empty()) {
    std::printf("%s_usec_per_frame=%.1f\n", only.c_str(), median(only == "floor" ? floorTimes : engineTimes));
    return 0;
  }
  const double floorUsec = median(floorTimes), engineUsec = median(engineTimes);
  std::printf("objects=%d frames=%d rounds=%d\n", kObjects, kFrames, rounds);
  std::printf("floor_usec_per_frame=%.1f\n", floorUsec);
  std::printf("engine_usec_per_frame=%.1f\n", engineUsec);
  std::printf("engine_over_floor=%.2f\n", floorUsec > 0 ? engineUsec / floorUsec : 0.0);
  std::printf("floor_allocs_per_frame=%.2f engine_allocs_per_frame=%.2f\n", floorRun.allocsPerFrame,
              engineRun.allocsPerFrame);
  std::printf("timer_wakeups=%ld\n", floorRun.wakeUps);
  // The floor must have done what the engine did, or the ratio means nothing.
  if (engineRun.wakeUps != floorRun.wakeUps || engineRun.positions != floorRun.positions) {
    std::printf("MISMATCH: engine woke %ld times, the floor %ld; positions %s\n", engineRun.wakeUps,
                floorRun.wakeUps, engineRun.positions == floorRun.positions ? "agree" : "differ");
    return 1;
  }
  return 0;
}

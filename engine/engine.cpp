/*
 * Owns the clocks, scene, routines and services and drives them through each frame. Construction
 * makes an engine current and destruction restores the one before it, so nested engines must be
 * destroyed in reverse order. Services that are also systems appear a second time as raw pointers
 * in a sorted list, which forSystems() walks for each phase of step().
 */
#include "engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/guard.h"
#include "engine/platform.h"
#include "engine/random.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine(EngineOptions options) : options_(std::move(options)), previous_(gCurrent) {
  // Set first, so code run while the members below are built can already use current().
  gCurrent = this;
  routines_ = std::make_unique<RoutineScheduler>(time_);
  scene_ = std::make_unique<Scene>(*this);
  auto& screen = service<Screen>();
  screen.width = options_.screenWidth;
  screen.height = options_.screenHeight;
  service<Random>().seed(options_.seed);
}

Engine::~Engine() {
  // The order matters: the scheduler and services outlive the scene, so code run by its teardown
  // can still reach them, and the raw system pointers go before the services they point to.
  routines_->stopAll();
  scene_.reset();
  routines_.reset();
  systems_.clear();
  joining_.clear();
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  gCurrent = previous_;
}

Engine& Engine::current() {
  if (!gCurrent) throw std::logic_error("no engine is running");
  return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::addService(std::type_index type, std::unique_ptr<Service> service, System* system) {
  if (services_.count(type)) throw std::logic_error("service installed twice");
  services_.emplace(type, std::move(service));
  serviceOrder_.push_back(type);
  if (!system) return;
  if (inSystemPass_)
    joining_.push_back(system);
  else
    insertSystem(system);
}

void Engine::insertSystem(System* system) {
  // upper_bound places a system after those of equal order, which keeps ties in creation order.
  auto at = std::upper_bound(systems_.begin(), systems_.end(), system,
                             [](System* a, System* b) { return a->order() < b->order(); });
  systems_.insert(at, system);
}

template <class Fn>
void Engine::forSystems(Fn&& fn) {
  // Systems made during the pass join from the next one.
  const bool outer = !inSystemPass_;
  // A pass can start inside another; only the outermost clears the flag and inserts, so no running
  // loop has its vector changed.
  inSystemPass_ = true;
  for (System* s : systems_) guarded("system", typeid(*s).name(), [&] { fn(*s); });
  if (!outer) return;
  inSystemPass_ = false;
  for (System* s : joining_) insertSystem(s);
  joining_.clear();
}

void Engine::step(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  ++time_.frameNumber;
  time_.realFrameDelta = realSeconds;
  time_.realTime += realSeconds;
  // With a cap of 0.1 and a scale of 2, a 0.5 s frame adds 0.2 s of game time but 0.5 s of real
  // time.
  const double scaled = std::min(realSeconds, time_.maxFrameDelta) * std::max(0.0, time_.timeScale);
  time_.gameTime += scaled;

  forSystems([](System& s) { s.onInput(); });
  scene_->runPendingBegins();

  fixedAccumulator_ += scaled;
  const double fixed = time_.fixedStep;
  constexpr double kSlack = 1e-9;
  time_.inFixedStep = true;
  // With a step of 0.02, 0.03 s runs one step and carries 0.01 over. The slack lets a sum just
  // short of a step through, and a step of zero would otherwise loop for ever.
  while (fixed > 0 && fixedAccumulator_ + kSlack >= fixed) {
    fixedAccumulator_ -= fixed;
    time_.frameDelta = fixed;
    time_.fixedStepTime += fixed;
    ++time_.fixedStepCount;
    scene_->runFixedStepHooks();
    forSystems([](System& s) { s.onFixedStep(); });
    routines_->resumeFixedStep();
  }
  time_.inFixedStep = false;
  fixedAccumulator_ = std::max(0.0, fixedAccumulator_);
  time_.frameDelta = scaled;

  scene_->runPendingBegins();
  scene_->runFrameHooks();
  routines_->resumeFrame();
  forSystems([](System& s) { s.onFrame(); });
  scene_->flushDestroyed();
  forSystems([](System& s) { s.onAfterFrame(); });
}

void Engine::frames(int count, double fps) {
  for (int i = 0; i < count; ++i) step(1.0 / fps);
}

void Engine::advance(double seconds, double fps) {
  const int n = int(seconds * fps + 0.5);
  frames(n, fps);
}

}  // namespace engine

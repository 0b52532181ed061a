#pragma once
// The engine: scene, clocks, routines and services, driven one frame at a time.
//
// One frame (`step`), in this order:
//   1. clocks: real time advances by the frame's real duration; game time by the same
//      duration (capped at `maxFrameDelta`) times `timeScale`.
//   2. systems' onInput (pointer and keys reach UI widgets and colliders).
//   3. onBegin hooks of components that came alive since the last frame.
//   4. fixed steps, from an accumulator of game time, each: onFixedStep hooks, systems'
//      onFixedStep (physics, triggers), then routines waiting for a fixed step.
//   5. onBegin hooks again (for components made during the fixed steps), then onFrame hooks.
//   6. routines waiting for a frame, game or real time, or another routine.
//   7. systems' onFrame by order: asset requests, tweens, animation events, effects.
//   8. deferred destruction: objects and components destroyed during the frame go now.
//   9. systems' onAfterFrame (cameras, audio, the draw list); then the backend draws.
//
// Hooks of a component in the scene:
//   onCreate     — once, the first time its object is active in the scene;
//   onActivate   — each time it becomes active in the scene and enabled (parent first);
//   onBegin      — once, before its first fixed step or frame hook;
//   onFrame / onFixedStep — while enabled and active;
//   onDeactivate — each time it stops being so (also before it is destroyed);
//   onDestroy    — at the end of the frame of the destroy call, children first, if it was created.
// Things made during a hook loop join that loop on the next frame.
#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content_dir.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/service.h"
#include "engine/time.h"

namespace engine {

struct EngineOptions {
  std::filesystem::path contentDir = defaultContentDir();
  int screenWidth = 540;
  int screenHeight = 960;
  uint32_t seed = 12345;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run; game code reaches time, scene and services through it.
  static Engine& current();
  static bool exists();

  const EngineOptions& options() const { return options_; }
  Scene& scene() { return *scene_; }
  Time& time() { return time_; }
  RoutineScheduler& routines() { return *routines_; }

  // One frame of `realSeconds`.
  void step(double realSeconds);
  // Headless helper: `seconds` of frames at `fps` on the virtual clock.
  void advance(double seconds, double fps = 60);
  void frames(int count, double fps = 60);

  // The service of type S, made on first use with S() or S(Engine&).
  template <class S>
  S& service() {
    if (auto* s = find<S>()) return *s;
    if constexpr (std::is_constructible_v<S, Engine&>)
      return install(std::make_unique<S>(*this));
    else
      return install(std::make_unique<S>());
  }
  template <class S>
  S* find() const {
    auto it = services_.find(typeid(S));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  // Puts a specific implementation in place (before first use).
  template <class S>
  S& install(std::unique_ptr<S> service) {
    S& ref = *service;
    addService(typeid(S), std::move(service), dynamicSystem(ref));
    return ref;
  }

 private:
  template <class S>
  static System* dynamicSystem(S& s) {
    if constexpr (std::is_base_of_v<System, S>) return &s; else return nullptr;
  }
  void addService(std::type_index type, std::unique_ptr<Service> service, System* system);
  void insertSystem(System* system);
  template <class Fn>
  void forSystems(Fn&& fn);

  EngineOptions options_;
  Engine* previous_ = nullptr;
  Time time_;
  double fixedAccumulator_ = 0;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<Scene> scene_;
  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<std::type_index> serviceOrder_;  // torn down in reverse
  std::vector<System*> systems_;               // sorted by order, then creation
  // Systems made while the systems run wait here until that pass is over: inserted at once,
  // one of a lower order would shift the list under the running pass.
  std::vector<System*> joining_;
  bool inSystemPass_ = false;
};

// Shorthands for game code.
inline Time& clocks() { return Engine::current().time(); }
inline Scene& currentScene() { return Engine::current().scene(); }

}  // namespace engine

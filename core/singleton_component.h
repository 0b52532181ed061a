#pragma once
// Base of the game's managers: one component of each kind, reached through `T::Instance()`.
// The accessor finds the manager in the scene or makes one on demand; once a manager of a
// kind has been destroyed (the application is shutting down) it returns empty for good, so
// shutdown code cannot bring a fresh manager to life.
//
//   class AudioManager : public SingletonComponent<AudioManager> { ... };
//   AudioManager::Instance()->PlaySFX(SFX::COIN);
#include <mutex>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/service.h"

// The per-kind state of the accessor. It lives in the engine, so every new engine (each
// test makes one) starts with no instance and no shutdown flag.
template <class T>
struct SingletonState final : engine::Service {
  engine::Ref<T> _instance;
  std::recursive_mutex _lock;  // re-entrant: a manager's own hooks may ask for it while it is made
  bool applicationIsQuitting = false;
};

template <class T, class Base = engine::Component>
class SingletonComponent : public engine::Cloneable<T, Base> {
 public:
  static engine::Ref<T> Instance() {
    auto& state = engine::Engine::current().service<SingletonState<T>>();
    if (state.applicationIsQuitting) return {};
    std::scoped_lock hold(state._lock);
    if (!state._instance) {
      engine::Scene& scene = engine::currentScene();
      state._instance = scene.findFirst<T>();
      if (scene.count<T>() >= 2) {
        // Duplicates are a scene set-up fault; the first one found wins and is kept.
        state._instance->object().keepOnSceneLoad = true;
      } else if (!state._instance) {
        state._instance = makeInstance(scene);
      }
    }
    return state._instance;
  }

  // Final so that no manager can drop the shutdown flag by overriding it.
  void onDestroy() final {
    this->object().scene()->engine().template service<SingletonState<T>>().applicationIsQuitting = true;
  }

 private:
  static engine::Ref<T> makeInstance(engine::Scene& scene) {
    // Built inactive so that the manager's first hooks already see its final name and can
    // reach it through Instance.
    engine::SceneObject& holder = scene.create("(singleton)");
    holder.setActive(false);
    T& made = holder.add<T>();
    holder.setName("(singleton) " + made.typeName());
    holder.keepOnSceneLoad = true;
    engine::Engine::current().service<SingletonState<T>>()._instance = made;
    holder.setActive(true);
    return made;
  }
};

#pragma once
// The loaded scene: owns the root objects, runs the lifecycle hooks of their components,
// and queues destruction to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class Engine;
namespace ui {
struct Area;
}

class Scene {
 public:
  explicit Scene(Engine& engine) : engine_(engine) {}
  ~Scene();  // frees everything without running hooks
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }

  // A new, active object under `parent` (nullptr: a root).
  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Moves a detached tree into the scene under `parent`; its local values are kept, except that
  // a UI rectangle at its root keeps its anchored layout in the new parent (a tree laid out apart
  // from any parent fits the parent it lands in).
  SceneObject& adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
  // A copy of `original` (a template or a live object) under `parent`; the copy's local
  // values are those of the original, with the same exception for a UI rectangle at its root.
  SceneObject& createInstance(const SceneObject& original, SceneObject* parent = nullptr);

  // Destruction takes effect at the end of the frame.
  void destroy(SceneObject& object);
  void destroy(Component& component);
  // Destroys every root that is not marked to survive scene loads.
  void loadFresh();

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // A root-based '/'-separated path, or nullptr.
  SceneObject* find(std::string_view path) const;

  // The first active, enabled component of type T in hierarchy order, and their count.
  template <class T>
  T* findFirst() const {
    T* found = nullptr;
    forEachLive<T>([&](T& t) { found = &t; return false; });
    return found;
  }
  template <class T>
  size_t count() const {
    size_t n = 0;
    forEachLive<T>([&](T&) { ++n; return true; });
    return n;
  }
  template <class T, class Fn>
  void forEachLive(Fn&& fn) const {
    for (size_t i = 0; i < roots_.size(); ++i) {
      bool more = roots_[i]->visit(false, [&](const SceneObject& o) {
        for (const auto& c : o.components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled() && !c->isDestroyPending())
            if (!fn(*t)) return false;
        return true;
      });
      if (!more) return;
    }
  }

  // --- called by the engine's frame loop ---
  void runPendingBegins();
  void runFixedStepHooks();
  void runFrameHooks();
  void flushDestroyed();

  // --- called by scene objects and components ---
  void activationChanged(SceneObject& root, bool nowActive);
  void componentAdded(Component& c);
  void componentEnabledChanged(Component& c);
  void forgetLive(Component& c);  // drops it from the hook list without running hooks
  std::unique_ptr<SceneObject> takeRoot(SceneObject& root);
  void addRoot(std::unique_ptr<SceneObject> root, size_t index);

 private:
  // `laidOutIn`: the parent area the tree's root rectangle was laid out in.
  SceneObject& adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, const ui::Area& laidOutIn);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& c);
  void compactLive();
  void listStepHooks(size_t liveIndex);
  template <class Hook>
  void runStepHooks(const std::vector<uint32_t>& hooked, const char* what, Hook hook);

  Engine& engine_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  // Components whose onActivate ran, in the order they came alive; removed ones are nulled
  // and squeezed out after the frame so that hook loops never see a shifting list.
  struct Live {
    Component* component;  // null once it left the list
    uint8_t stepHooks;     // the component's, read once as it comes alive
  };
  std::vector<Live> live_;
  // The places in `live_` of the components that have each step hook, in the same order: the
  // step loops walk these rather than every live component (most have neither hook). Entries
  // only ever join at the end, so these stay valid until `compactLive` rebuilds them.
  std::vector<uint32_t> frameHooked_;
  std::vector<uint32_t> fixedStepHooked_;
  bool liveHasHoles_ = false;
  // Every live component before this index has had its onBegin hook; those that come alive
  // later are appended, so the onBegin pass only looks at the tail.
  size_t begunUpTo_ = 0;
  std::vector<Ref<SceneObject>> doomedObjects_;
  std::vector<Ref<Component>> doomedComponents_;
};

}  // namespace engine

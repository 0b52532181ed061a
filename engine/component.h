#pragma once
// Components: the behaviour attached to scene objects. The engine calls their hooks; the
// order of hooks is written down in engine/engine.h next to the frame loop.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class Routine;
class RoutineHandle;

// Rewrites references while a tree is copied, so that references pointing inside the
// original tree point at the matching copies.
class RefVisitor {
 public:
  virtual ~RefVisitor() = default;
  template <class T>
  void operator()(Ref<T>& ref) {
    if (Object* mapped = remap(ref.get())) ref = Ref<T>(dynamic_cast<T*>(mapped));
  }
  template <class T>
  void operator()(std::vector<Ref<T>>& refs) {
    for (auto& r : refs) (*this)(r);
  }
  // nullptr when `original` lies outside the copied tree: the reference is kept.
  virtual Object* remap(Object* original) = 0;
};

// The hooks run on every step; a class that overrides neither is left out of those loops.
enum StepHooks : uint8_t { kFrameHook = 1, kFixedStepHook = 2, kAllStepHooks = 3 };

class Component : public Object {
 public:
  Component() = default;
  // Copies the settings of a component; its runtime state (hooks run, routines) starts fresh.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  SceneObject& object() const;  // a component never outlives its object
  Transform& transform() const;
  const std::string& name() const;
  std::string typeName() const;
  std::string describe() const;  // "'Path/To/Object' (TypeName)" for log lines

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool running() const;

  // A copy of this component for a copied scene object; see `Cloneable`.
  virtual std::unique_ptr<Component> clone() const = 0;
  // Lists the reference fields so copies of a tree can be remapped.
  virtual void visitRefs(RefVisitor&) {}
  // Which of onFrame and onFixedStep this class may override (`Cloneable` works it out).
  virtual uint8_t stepHooks() const { return kAllStepHooks; }

  // Lifecycle hooks.
  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onDeactivate() {}
  virtual void onBegin() {}
  virtual void onFrame() {}
  virtual void onFixedStep() {}
  virtual void onDestroy() {}

  // Pointer hooks: a press on this object's collider, each frame while held, and the lift.
  virtual void onPress() {}
  virtual void onDrag() {}
  virtual void onRelease() {}
  // Trigger contacts, delivered on the fixed step.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  // A named operation called by animation events; true when this component has it.
  virtual bool receive(std::string_view /*operation*/) { return false; }

  // Routines owned by this component; they stop when its object is deactivated or destroyed.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  bool isDestroyPending() const { return destroyPending_; }

 private:
  friend class SceneObject;
  friend class Scene;
  friend class RoutineScheduler;

  SceneObject* object_ = nullptr;  // owner; set when attached
  bool enabled_ = true;
  bool created_ = false;
  bool begun_ = false;
  bool destroyPending_ = false;
  bool live_ = false;  // onActivate ran and onDeactivate has not: it is in the scene's hook list
  size_t liveIndex_ = 0;
  uint32_t ownedRoutines_ = 0;  // unfinished routines started on it
};

// Supplies `clone` for a concrete component class:
//   class Spinner : public engine::Cloneable<Spinner> { ... };
//   class TitleScreen : public engine::Cloneable<TitleScreen, Screen> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  uint8_t stepHooks() const override {
    // A hook found only on Component is the empty default. When the name cannot be taken
    // (overloaded, not accessible from here), the hook is assumed to be overridden.
    constexpr bool onFrame = [] {
      if constexpr (requires { &Derived::onFrame; })
        return !std::is_same_v<decltype(&Derived::onFrame), void (Component::*)()>;
      else
        return true;
    }();
    constexpr bool onFixedStep = [] {
      if constexpr (requires { &Derived::onFixedStep; })
        return !std::is_same_v<decltype(&Derived::onFixedStep), void (Component::*)()>;
      else
        return true;
    }();
    return uint8_t((onFrame ? kFrameHook : 0) | (onFixedStep ? kFixedStepHook : 0));
  }
};

}  // namespace engine

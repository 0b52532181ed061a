#pragma once
// Scene objects: a named node with a transform, ordered children and components.
// A parent owns its children; the scene (or a template) owns the roots.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace engine {

class Scene;

class SceneObject final : public Object {
 public:
  explicit SceneObject(std::string name = "Object");
  ~SceneObject() override;
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  std::string path() const;  // names from the root, '/'-separated

  bool activeFlag() const { return activeFlag_; }
  bool activeInScene() const;
  void setActive(bool active);

  // Survives a scene load (the scene's `loadFresh`).
  bool keepOnSceneLoad = false;
  // Not listed by tools that walk the scene (automation dumps).
  bool hidden = false;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }
  size_t childCount() const { return children_.size(); }
  SceneObject& child(size_t index) const;  // throws std::out_of_range
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  size_t indexInParent() const;
  void moveToLast();
  // Moves this object under `newParent` (nullptr: a root of its scene). With
  // `keepWorldPose` the world position, rotation and scale stay; otherwise the local ones.
  void attachTo(SceneObject* newParent, bool keepWorldPose = true);
  // A new, active child at the end of this object's children: in the scene when this object is
  // in one, else in the same detached tree (how template builders make their children).
  SceneObject& createChild(std::string name);
  // A descendant by a '/'-separated path of names, or nullptr.
  SceneObject* findChild(std::string_view path) const;

  template <class T, class... Args>
  T& add(Args&&... args) {
    return static_cast<T&>(add(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& add(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (!c->isDestroyPending())
        if (auto* t = as<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = as<T>(c.get()); t && !c->isDestroyPending()) out.push_back(t);
    return out;
  }
  // This object and its descendants, depth first in hierarchy order; inactive ones are
  // skipped unless asked for.
  template <class T>
  T* findInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    visit(includeInactive, [&](const SceneObject& o) {
      found = o.get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> findAllInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const SceneObject& o) {
      for (T* t : o.getAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }

  // Depth-first walk of this subtree; `fn` returns false to stop. Inactive branches are
  // skipped unless `includeInactive`.
  template <class Fn>
  bool visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInScene()) return true;
    if (!fn(*this)) return false;
    for (size_t i = 0; i < children_.size(); ++i)
      if (!children_[i]->visit(includeInactive, fn)) return false;
    return true;
  }

  // A detached deep copy: children, components and their settings; references inside the
  // tree point at the copies.
  std::unique_ptr<SceneObject> clone() const;

  bool isDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;

  // The component as a T, or nullptr. A final class needs no walk of the class tree: the
  // exact type decides, which keeps the per-frame lookups of the UI and the drawer cheap.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T>)
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
      return dynamic_cast<T*>(c);
  }

  std::unique_ptr<SceneObject> detachChild(SceneObject& child);
  // The one place the parent link is set: the transform keeps a copy of it.
  void linkParent(SceneObject* parent) {
    parent_ = parent;
    transform_.parent_ = parent ? &parent->transform_ : nullptr;
    transform_.touch();  // a new chain: world values worked out on the old one are stale
  }
  void attachChild(std::unique_ptr<SceneObject> child, size_t index);
  void setSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_;  // empty: no tag
  bool activeFlag_ = true;
  bool destroyPending_ = false;
  Transform transform_{*this};
  SceneObject* parent_ = nullptr;  // the owner of this object, when it has a parent
  Scene* scene_ = nullptr;         // null for templates and other detached trees
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

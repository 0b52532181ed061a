/*
 * Keeps the ownership tree and moves nodes around in it. Parents own children through
 * `unique_ptr`, while parent and scene pointers only point back, so each move takes the owning
 * pointer out of one list and puts it into another. Whether an object is active is worked out by
 * walking up its parents, and the scene runs activation hooks only when that result differs before
 * and after a change. Cloning builds a detached tree first and redirects its references
 * afterwards.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <unordered_map>

#include "engine/scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() {
  // Children go first, then components, so no component sees a half-freed subtree.
  children_.clear();
  components_.clear();
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

bool SceneObject::activeInScene() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (!o->activeFlag_) return false;
  return true;
}

void SceneObject::setActive(bool active) {
  if (activeFlag_ == active) return;
  // Compares the effective state, not the flag: under an inactive parent the flag changes but no
  // hook runs.
  const bool before = activeInScene();
  activeFlag_ = active;
  const bool after = activeInScene();
  if (scene_ && before != after) scene_->activationChanged(*this, after);
}

SceneObject& SceneObject::child(size_t index) const {
  if (index >= children_.size())
    throw std::out_of_range("'" + path() + "' has no child " + std::to_string(index));
  return *children_[index];
}

size_t SceneObject::indexInParent() const {
  // Without parent or scene it searches its own children, finds no match and returns 0, the same
  // answer as for a first child.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots() : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void SceneObject::moveToLast() {
  if (SceneObject* p = parent_) {
    // `self` owns the object between the two lists. Activity cannot change here, so no hooks are
    // needed.
    auto self = p->detachChild(*this);
    p->attachChild(std::move(self), p->children_.size());
  } else if (scene_) {
    auto self = scene_->takeRoot(*this);
    if (self) scene_->addRoot(std::move(self), scene_->roots().size());
  }
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& c) { return c.get() == &child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  // Clears the transform's parent link too, but leaves `scene_` as it was.
  owned->linkParent(nullptr);
  return owned;
}

SceneObject& SceneObject::createChild(std::string name) {
  // In a scene the child must go through `create`, which sets its scene pointer and handles
  // activation; a detached tree needs neither.
  if (scene_) return scene_->create(std::move(name), this);
  auto child = std::make_unique<SceneObject>(std::move(name));
  SceneObject& made = *child;
  attachChild(std::move(child), children_.size());
  return made;
}

// Only links and stores the child; setting its scene and running hooks is left to the callers. An
// index past the end appends.
void SceneObject::attachChild(std::unique_ptr<SceneObject> child, size_t index) {
  child->linkParent(this);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(child));
}

void SceneObject::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

void SceneObject::attachTo(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // Starts at `newParent` itself, so moving an object under itself is refused as well. It runs
  // before anything is detached, so a throw leaves the tree unchanged.
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) throw std::logic_error("cannot move '" + path() + "' under its own descendant");
  if (newParent && newParent->scene_ != scene_)
    throw std::logic_error("cannot move '" + path() + "' to another scene or template");

  // World values are read while the old parent is still linked, because they are computed through
  // it.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  const Vec3 worldScale = transform_.worldScale();
  const bool before = activeInScene();

  std::unique_ptr<SceneObject> self =
      parent_ ? parent_->detachChild(*this) : (scene_ ? scene_->takeRoot(*this) : nullptr);
  if (!self) throw std::logic_error("'" + path() + "' is not owned by a parent or a scene");
  if (newParent)
    newParent->attachChild(std::move(self), newParent->children_.size());
  else
    scene_->addRoot(std::move(self), scene_->roots().size());

  if (keepWorldPose) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
    // Local scale is world scale divided by the new parent's, axis by axis: 6 under a parent of 2
    // becomes 3. On an axis where the parent's scale is 0, the world value is kept.
    const Vec3 parentScale = newParent ? newParent->transform_.worldScale() : Vec3(1.f);
    auto safeDiv = [](float a, float b) { return b == 0.f ? a : a / b; };
    transform_.setLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                              safeDiv(worldScale.z, parentScale.z)});
  }
  const bool after = activeInScene();
  // Moving between an active and an inactive parent changes the effective state without touching
  // the flag, so the hooks are triggered here.
  if (scene_ && before != after) scene_->activationChanged(*this, after);
}

// Takes the first child of each name and never goes back to try a later namesake. Inactive
// children are found too.
SceneObject* SceneObject::findChild(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (const auto& c : at->children_)
      if (c->name_ == part) { next = c.get(); break; }
    at = next;
  }
  // An empty path never leaves the start, and that counts as not found.
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

Component& SceneObject::add(std::unique_ptr<Component> component) {
  if (!component) throw std::invalid_argument("add: no component");
  // Owner and list entry are set before the scene is told, so `onCreate` can already reach its
  // object and be found through `get`.
  component->object_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  if (scene_) scene_->componentAdded(ref);
  return ref;
}

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;


class Remapper final : public RefVisitor {
 public:
  explicit Remapper(const CopyMap& map) : map_(map) {}
  Object* remap(Object* original) override {
    auto it = map_.find(original);
    // Null means the target has no copy: it lies outside the cloned tree or was left out as
    // destroy-pending.
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  const CopyMap& map_;
};

}  // namespace

std::unique_ptr<SceneObject> SceneObject::clone() const {
  CopyMap map;
  std::vector<Component*> copies;
  struct Copier {
    CopyMap& map;
    std::vector<Component*>& copies;
    std::unique_ptr<SceneObject> operator()(const SceneObject& from) {
      auto to = std::make_unique<SceneObject>(from.name_);
      to->tag_ = from.tag_;
      to->activeFlag_ = from.activeFlag_;
      to->hidden = from.hidden;
      to->transform_.copyLocalFrom(from.transform_);
      map[&from] = to.get();
      for (const auto& c : from.components_) {
        if (c->isDestroyPending()) continue;
        auto cc = c->clone();
        cc->object_ = to.get();
        map[c.get()] = cc.get();
        copies.push_back(cc.get());
        // Stored directly instead of through `add`, so no hook runs for a copy until its tree is
        // adopted.
        to->components_.push_back(std::move(cc));
      }
      for (const auto& child : from.children_) {
        if (child->destroyPending_) continue;
        to->attachChild((*this)(*child), to->children_.size());
      }
      return to;
    }
  };
  auto root = Copier{map, copies}(*this);
  Remapper remapper(map);
  // Waits until the whole tree is copied, since a component may refer to an object that comes
  // later in the walk.
  for (Component* c : copies) c->visitRefs(remapper);
  return root;
}

}  // namespace engine

/*
 * Turns changes in the object tree and the passes of a frame into hook calls on components.
 * Activation walks a subtree and appends each component that comes alive to `live_`; the begin and
 * step passes then go through that list by index. A component that leaves only has its slot
 * nulled, because hooks may add or remove components in the middle of a pass. Destroy requests are
 * queued until `flushDestroyed`, which tears the targets down and then closes the holes, the one
 * time live components change index.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/guard.h"
#include "engine/ui/rect.h"

namespace engine {

Scene::~Scene() {
  for (const Live& l : live_)
    if (l.component) l.component->live_ = false;
  // Emptied before `roots_`, which owns the components these raw pointers refer to.
  live_.clear();
  roots_.clear();
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject& Scene::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  // A detached tree was laid out with no parent rectangle: as in a point at its origin.
  return adopt(std::move(tree), parent, ui::Area{});
}

// Both checks come before anything is linked; since `tree` is taken by value, a throw also frees
// it.
SceneObject& Scene::adopt(std::unique_ptr<SceneObject> tree, SceneObject* parent, const ui::Area& laidOutIn) {
  if (!tree) throw std::invalid_argument("adopt: no object");
  if (parent && parent->scene() != this) throw std::logic_error("adopt: parent is not in this scene");
  SceneObject& ref = *tree;
  tree->setSceneRecursive(this);
  if (parent)
    parent->attachChild(std::move(tree), parent->childCount());
  else
    roots_.push_back(std::move(tree));
  // Before any hook runs, so that the tree starts out placed.
  if (auto* rect = ref.get<ui::Rect>()) rect->keepPlacedFrom(laidOutIn);
  // Under an inactive parent no hook runs yet; they follow once an ancestor's activation reaches
  // this tree.
  if (ref.activeInScene()) activationChanged(ref, true);
  return ref;
}

SceneObject& Scene::createInstance(const SceneObject& original, SceneObject* parent) {
  const ui::Rect* originalParent = original.parent() ? original.parent()->get<ui::Rect>() : nullptr;
  return adopt(original.clone(), parent, originalParent ? originalParent->area() : ui::Area{});
}

void Scene::destroy(SceneObject& object) {
  // Repeated requests are dropped, so an object is queued once; so are objects that are detached
  // or in another scene.
  if (object.destroyPending_ || object.scene() != this) return;
  object.destroyPending_ = true;
  doomedObjects_.emplace_back(object);
}

void Scene::destroy(Component& component) {
  if (component.destroyPending_) return;
  // The flag hides the component from `get` and `forEachLive` at once, but if live it keeps its
  // step hooks until the flush.
  component.destroyPending_ = true;
  doomedComponents_.emplace_back(component);
}

void Scene::loadFresh() {
  for (size_t i = 0; i < roots_.size(); ++i)
    if (!roots_[i]->keepOnSceneLoad) destroy(*roots_[i]);
}

// Root names may repeat: for "Menu/Play", a first root "Menu" without a child "Play" is passed
// over and the next "Menu" is tried.
SceneObject* Scene::find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (SceneObject* found = r->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::unique_ptr<SceneObject> Scene::takeRoot(SceneObject& root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::addRoot(std::unique_ptr<SceneObject> root, size_t index) {
  root->linkParent(nullptr);
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + std::ptrdiff_t(index), std::move(root));
}

// --- activation -------------------------------------------------------------------------------

void Scene::enableComponent(Component& c) {
  // The component is marked live and listed before `onActivate`, so a hook that disables it again
  // finds a slot to clear.
  c.live_ = true;
  c.liveIndex_ = live_.size();
  live_.push_back({&c, c.stepHooks()});
  listStepHooks(c.liveIndex_);
  guarded("onActivate", [&c] { return c.describe(); }, [&] { c.onActivate(); });
}

void Scene::forgetLive(Component& c) {
  // The slot is nulled, not erased, so indices held by the step lists and running loops stay
  // right. Comparing the pointer keeps a stale index from clearing another component's slot.
  if (c.liveIndex_ < live_.size() && live_[c.liveIndex_].component == &c) live_[c.liveIndex_] = {nullptr, 0};
  c.live_ = false;
  liveHasHoles_ = true;
}

void Scene::disableComponent(Component& c) {
  // Taken off the list first, so code called from `onDeactivate` already sees the component as not
  // live.
  forgetLive(c);
  guarded("onDeactivate", [&c] { return c.describe(); }, [&] { c.onDeactivate(); });
}

void Scene::componentAdded(Component& c) {
  if (!c.object().activeInScene()) return;
  // Set before the hook so that activation triggered from inside `onCreate` does not run it a
  // second time.
  c.created_ = true;
  guarded("onCreate", [&c] { return c.describe(); }, [&] { c.onCreate(); });
  // Everything is tested again because `onCreate` may have disabled or destroyed the component,
  // deactivated its object or already brought it alive.
  if (c.enabled_ && !c.live_ && c.object().activeInScene() && !c.destroyPending_) enableComponent(c);
}

// Does not test whether the object is active, so callers must do that first.
void Scene::componentEnabledChanged(Component& c) {
  if (c.enabled_ && !c.live_ && !c.destroyPending_) {
    if (!c.created_) {
      c.created_ = true;
      guarded("onCreate", [&c] { return c.describe(); }, [&] { c.onCreate(); });
    }
    enableComponent(c);
  } else if (!c.enabled_ && c.live_) {
    disableComponent(c);
  }
}

void Scene::activationChanged(SceneObject& root, bool nowActive) {
  // Parent first, then children that are active themselves; a hook that flips the state
  // again stops the walk below it.
  auto& comps = root.components_;
  // Goes by index because a hook may add components to this object; `c` stays valid when the
  // vector grows, as the component itself does not move.
  for (size_t i = 0; i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (root.activeInScene() != nowActive) return;
    if (nowActive) {
      if (!c.created_) {
        c.created_ = true;
        guarded("onCreate", [&c] { return c.describe(); }, [&] { c.onCreate(); });
      }
      if (c.enabled_ && !c.live_ && !c.destroyPending_ && root.activeInScene()) enableComponent(c);
    } else {
      if (c.live_) disableComponent(c);
      // Done for components that were not live too, since a disabled one may still own routines.
      engine_.routines().stopOwnedBy(c);
    }
  }
  for (size_t i = 0; i < root.children_.size(); ++i) {
    SceneObject& child = *root.children_[i];
    if (child.activeFlag_ && root.activeInScene() == nowActive) activationChanged(child, nowActive);
  }
}

// --- frame hooks --------------------------------------------------------------------------------

void Scene::runPendingBegins() {
  // The end is fixed up front. With `begunUpTo_` 3 and five entries, slots 3 and 4 are visited;
  // one appended by a hook lands in slot 5 and begins in the next pass, as `begunUpTo_` is then 5.
  const size_t n = live_.size();
  for (size_t i = begunUpTo_; i < n && i < live_.size(); ++i) {
    Component* c = live_[i].component;
    // A component that was disabled and enabled again sits in a new slot, but `begun_` keeps it
    // from beginning twice.
    if (c && !c->begun_) {
      c->begun_ = true;
      guarded("onBegin", [c] { return c->describe(); }, [&] { c->onBegin(); });
    }
  }
  begunUpTo_ = std::max(begunUpTo_, n);
}

void Scene::listStepHooks(size_t liveIndex) {
  const uint8_t hooks = live_[liveIndex].stepHooks;
  if (hooks & kFrameHook) frameHooked_.push_back(uint32_t(liveIndex));
  if (hooks & kFixedStepHook) fixedStepHooked_.push_back(uint32_t(liveIndex));
}

template <class Hook>
void Scene::runStepHooks(const std::vector<uint32_t>& hooked, const char* what, Hook hook) {
  // Components that come alive during the loop join it on the next pass.
  const size_t n = hooked.size();
  for (size_t i = 0; i < n && i < hooked.size(); ++i) {
    const size_t at = hooked[i];
    if (at >= live_.size()) continue;
    // Nulled slots are skipped, and so are components whose `onBegin` has not run yet, so no step
    // hook comes before it.
    if (Component* c = live_[at].component; c && c->begun_)
      guarded(what, [c] { return c->describe(); }, [&] { hook(*c); });
  }
}

void Scene::runFixedStepHooks() {
  runStepHooks(fixedStepHooked_, "onFixedStep", [](Component& c) { c.onFixedStep(); });
}

void Scene::runFrameHooks() {
  runStepHooks(frameHooked_, "onFrame", [](Component& c) { c.onFrame(); });
}

// --- destruction --------------------------------------------------------------------------------

void Scene::destroyComponentNow(Component& c) {
  if (c.live_) disableComponent(c);
  engine_.routines().stopOwnedBy(c);
  if (c.created_) guarded("onDestroy", [&c] { return c.describe(); }, [&] { c.onDestroy(); });
  auto& list = c.object().components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  // Erasing frees the component, so `c` must not be used after this.
  if (it != list.end()) list.erase(it);
}

void Scene::destroyNow(SceneObject& object) {
  if (object.activeInScene()) {
    // Deactivate without changing activeFlag: the disable hooks run and routines stop.
    object.activeFlag_ = false;
    // The flag has to be false by now: the walk stops at once when the object's state differs from
    // the one passed in.
    activationChanged(object, false);
  }
  // Destroy hooks children first.
  struct Post {
    Scene& scene;
    void operator()(SceneObject& o) {
      for (size_t i = 0; i < o.children_.size(); ++i) (*this)(*o.children_[i]);
      for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        scene.engine_.routines().stopOwnedBy(c);
        // Catches a component that a hook brought back to life after the walk above; its slot must
        // be nulled before the memory goes.
        if (c.live_) scene.forgetLive(c);
        if (c.created_) guarded("onDestroy", [&c] { return c.describe(); }, [&] { c.onDestroy(); });
        c.created_ = false;
      }
    }
  };
  Post{*this}(object);
  std::unique_ptr<SceneObject> owned =
      object.parent_ ? object.parent_->detachChild(object) : takeRoot(object);
  // `owned` frees the subtree here; every reference to it now reads as empty.
}

// The cap on rounds keeps hooks that destroy something every time from looping forever; what is
// left stays queued for the next flush.
void Scene::flushDestroyed() {
  // Destroy hooks may destroy more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!doomedObjects_.empty() || !doomedComponents_.empty()); ++round) {
    // The queue is moved out first, because hooks run below may append to it.
    auto components = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (auto& ref : components)
      if (Component* c = ref.get()) destroyComponentNow(*c);
    auto objects = std::move(doomedObjects_);
    doomedObjects_.clear();
    // A reference is empty if its target was freed earlier in the flush, such as a child queued
    // after its parent.
    for (auto& ref : objects)
      if (SceneObject* o = ref.get()) destroyNow(*o);
  }
  compactLive();
}

void Scene::compactLive() {
  if (!liveHasHoles_) return;
  const auto gone = [](const Live& l) { return l.component == nullptr; };
  // Must come before the erase, while the holes can still be counted. With slots A, null, B, null,
  // C and `begunUpTo_` 4, two holes are subtracted; the list becomes A, B, C and the next begin
  // pass starts at index 2, which is C.
  begunUpTo_ -= size_t(std::count_if(live_.begin(), live_.begin() + std::ptrdiff_t(std::min(begunUpTo_, live_.size())), gone));
  std::erase_if(live_, gone);
  frameHooked_.clear();
  fixedStepHooked_.clear();
  for (size_t i = 0; i < live_.size(); ++i) {
    live_[i].component->liveIndex_ = i;
    listStepHooks(i);
  }
  liveHasHoles_ = false;
}

}  // namespace engine

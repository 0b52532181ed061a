#include "core/pre_loader.h"

#include "core/debug_log.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace {

// Requests the asset and tests the request once per fixed step; every test, the one that
// finds it finished included, is followed by one fixed step of waiting. `out` is empty when
// the path gives nothing or an asset of another kind than A.
template <class A>
engine::Routine Fetch(std::string path, std::shared_ptr<A>& out) {
  const auto request = engine::Engine::current().service<engine::Assets>().loadAsync(path);
  for (;;) {
    const bool done = request->done();
    if (done) out = request->as<A>();
    co_await engine::nextFixedStep();
    if (done) co_return;
  }
}

// One line per failed load; where a file was there but unreadable, it says why.
void warnMissing(const std::string& path) {
  const std::string problem = engine::Engine::current().service<engine::Assets>().problem(path);
  DebugLog::LogWarning("This Path: " + path + " may not be found, therefore return null" +
                       (problem.empty() ? "" : " (" + problem + ")"));
}

}  // namespace

engine::Routine PreLoader::Load(std::string path, Callback act) {
  return CreateInstance(std::move(path), std::move(act), {});
}

engine::Routine PreLoader::Load(std::string path, Callback act, engine::SceneObject* parent) {
  return CreateInstance(std::move(path), std::move(act), {parent != nullptr, parent, std::nullopt});
}

engine::Routine PreLoader::Load(std::string path, Callback act, bool active) {
  return CreateInstance(std::move(path), std::move(act), {false, {}, active});
}

engine::Routine PreLoader::Load(std::string path, Callback act, engine::SceneObject* parent, bool active) {
  return CreateInstance(std::move(path), std::move(act), {parent != nullptr, parent, active});
}

engine::Routine PreLoader::LoadQuietly(std::string path, Callback act, engine::SceneObject* parent) {
  return CreateInstance(std::move(path), std::move(act), {parent != nullptr, parent, std::nullopt, true});
}

engine::Routine PreLoader::CreateInstance(std::string path, Callback act, Placement where) {
  std::shared_ptr<engine::Template> found;
  co_await Fetch(path, found);
  engine::Scene& scene = engine::currentScene();
  // A parent destroyed while the template loaded, or one outside the scene, has no place
  // for the instance.
  const bool placeable = !where.underParent || (where.parent && where.parent->scene() == &scene);
  engine::Ref<engine::SceneObject> made;
  if (found && found->root && placeable) made = scene.createInstance(*found->root, where.parent.get());
  if (!made) {
    if (!where.quiet) warnMissing(path);
    if (act) act(nullptr);
    co_return;
  }
  if (act) act(made.get());
  if (made && where.active) made->setActive(*where.active);
}

engine::Routine PreLoader::LoadRaw(std::string path, Callback act) {
  std::shared_ptr<engine::Template> found;
  co_await Fetch(path, found);
  engine::SceneObject* root = found ? found->root.get() : nullptr;
  if (!root) warnMissing(path);
  if (act) act(root);
}

engine::Routine PreLoader::LoadAudio(std::string path, AudioCallback act) {
  std::shared_ptr<engine::AudioClip> clip;
  co_await Fetch(path, clip);
  // A clip still on its way is not missing: its owner loads it again once it has come.
  if (!clip && !engine::Engine::current().service<engine::Assets>().arriving(path)) warnMissing(path);
  if (act) act(clip);
}

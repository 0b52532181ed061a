#pragma once
// Routines that load one asset by path without blocking a frame, make an instance of a
// template where asked, and hand the result to a callback: exactly once, and only after at
// least one fixed step, an asset already in memory included. A path that gives nothing (or
// an asset of another kind) writes a warning and hands over empty. Run a loader by waiting
// on it from a routine:
//
//   co_await PreLoader::Load(Const::UI_PATH + "Loading", onScreen, canvas, false);
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

class PreLoader {
 public:
  // The scene object is valid for the duration of the call; keep a Ref to hold on to it.
  using Callback = std::function<void(engine::SceneObject*)>;
  using AudioCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;

  // An instance at the root of the scene.
  static engine::Routine Load(std::string path, Callback act);
  // An instance under `parent`, the template's pose taken as local to it. The loader holds
  // the parent by reference: if it is destroyed meanwhile, the callback gets empty.
  static engine::Routine Load(std::string path, Callback act, engine::SceneObject* parent);
  // As above; after the callback, which sees the template's own active state, the
  // instance's active state is set to `active`.
  static engine::Routine Load(std::string path, Callback act, bool active);
  static engine::Routine Load(std::string path, Callback act, engine::SceneObject* parent, bool active);
  // As Load(path, act, parent), but a path that gives nothing writes no warning (effects).
  static engine::Routine LoadQuietly(std::string path, Callback act, engine::SceneObject* parent);
  // The template itself (owned by the asset store); no instance is made.
  static engine::Routine LoadRaw(std::string path, Callback act);
  static engine::Routine LoadAudio(std::string path, AudioCallback act);

  // The component of type T on `obj`, or empty.
  template <class T>
  static engine::Ref<T> Get(engine::SceneObject* obj) {
    return obj ? engine::Ref<T>(obj->get<T>()) : engine::Ref<T>();
  }

 private:
  struct Placement {
    bool underParent = false;
    engine::Ref<engine::SceneObject> parent;
    std::optional<bool> active;  // set after the callback when given
    bool quiet = false;          // no warning when nothing could be made
  };
  static engine::Routine CreateInstance(std::string path, Callback act, Placement where);
};

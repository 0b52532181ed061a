#pragma once
// A fingerprint of a transform chain, so the physics world copies only poses that changed.
// `pose` changes when any transform on the chain changes or the chain itself changes;
// `links` only when the chain changes (an object was moved in the hierarchy).
#include <cstdint>

#include "engine/scene_object.h"

namespace engine {

struct ChainStamp {
  uint64_t pose = 0;
  uint64_t links = 0;
  bool reached = true;  // the walk met `stop` (always true for a walk to the root)
  friend bool operator==(const ChainStamp&, const ChainStamp&) = default;
};

// Walks from `from` up to, not including, `stop` (nullptr: up to the root).
inline ChainStamp stampChain(const SceneObject& from, const SceneObject* stop = nullptr) {
  // FNV-style mixing: each step is a bijection, so a change of any single entry always
  // changes the result.
  auto mix = [](uint64_t h, uint64_t v) { return (h ^ v) * 0x100000001b3ull; };
  uint64_t pose = 0xcbf29ce484222325ull, links = pose;
  const SceneObject* o = &from;
  for (; o && o != stop; o = o->parent()) {
    const auto address = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(o));
    links = mix(links, address);
    pose = mix(mix(pose, address), o->transform().version());
  }
  return {pose, links, o == stop};
}

}  // namespace engine

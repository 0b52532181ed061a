#pragma once
// Naming scene objects for the automation driver: a '/'-separated path of names from a root
// ("Canvas/Menu/Play"), or a bare name when only one object carries it. Hidden objects, and
// everything below them, are left out, as in dumps.
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

class Scene;
class SceneObject;

struct PathLookup {
  std::vector<Ref<SceneObject>> matches;  // in hierarchy order
  std::string error;                      // set when there is not exactly one match
  SceneObject* found() const { return matches.size() == 1 ? matches.front().get() : nullptr; }
};

// `activeOnly`: objects inactive in the scene do not count as matches (an error then
// says that the path names inactive objects).
PathLookup lookUpPath(const Scene& scene, std::string_view path, bool activeOnly);

// Every object's path, in hierarchy order (hidden ones left out).
std::vector<std::string> allPaths(const Scene& scene);

}  // namespace engine

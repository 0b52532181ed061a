#pragma once
// A list of names with a working copy, and a count of background changes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/camera/camera.h"

class ResourceManager final : public SingletonComponent<ResourceManager> {
 public:
  std::vector<std::string> names;     // comes with the scene
  std::vector<std::string> usedName;  // working copy of names
  int32_t counter = 0;                // ChangeBackground calls

  void ChangeBackground(engine::Camera* cam);
  void ReloadName();
};

#pragma once
// Advances the enabled animation players once a frame, after the tweens.
#include <vector>

#include "engine/object.h"
#include "engine/service.h"

namespace engine {

class AnimationPlayer;
class Engine;
struct Time;

class Animations final : public System {
 public:
  explicit Animations(Engine& engine);

  int order() const override { return 200; }
  void onFrame() override;

  void add(AnimationPlayer& player);
  void remove(AnimationPlayer& player);
  size_t count() const;
  // Players playing a looping state (endless motion), or one that ends.
  size_t playingCount(bool looping) const;

 private:
  const Time& time_;
  // Players that come or go during a pass are taken in or dropped after it.
  std::vector<Ref<AnimationPlayer>> players_;
  bool inPass_ = false;
  bool hasHoles_ = false;
};

}  // namespace engine

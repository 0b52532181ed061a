#pragma once
// Runs every enabled particle emitter late in each frame (order kParticleDrawOrder), after
// deferred destruction, so an emitter moved by this frame's hooks, tweens or animations
// births its particles where it now stands: each emitter advances by the frame's game time
// (real time when its settings ask for it), then, when the frame has a draw list, adds one
// quad per live particle after the scene drawer has filled it. With no draw list the
// particles are simulated and not drawn.
#include <vector>

#include "engine/object.h"
#include "engine/render/frame_draw_list.h"
#include "engine/service.h"

namespace engine {

class Engine;
class ParticleEmitter;
struct Time;

class ParticleSystem final : public System {
 public:
  explicit ParticleSystem(Engine& engine);

  int order() const override { return kParticleDrawOrder; }
  void onAfterFrame() override;

  // --- called by emitters as they are enabled and disabled ---
  void add(ParticleEmitter& emitter);
  void remove(ParticleEmitter& emitter);
  size_t emitterCount() const;
  size_t particleCount() const;

 private:
  void squeeze();

  Engine& engine_;
  std::vector<Ref<ParticleEmitter>> emitters_;  // in the order they were enabled
  bool inPass_ = false;
  bool hasHoles_ = false;
};

}  // namespace engine

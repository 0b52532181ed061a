/*
 * Advances and draws the enabled emitters once a frame from a list of weak references. Emitters
 * can come and go while the pass walks that list, so a removal then only blanks its slot, and
 * squeeze() closes the gaps afterwards. Outside a pass, a removal compacts at once.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/particles/particle_emitter.h"

namespace engine {

ParticleSystem::ParticleSystem(Engine& engine) : engine_(engine) {}

void ParticleSystem::onAfterFrame() {
  const Time& clock = engine_.time();
  FrameDrawList* frame = engine_.find<FrameDrawList>();
  inPass_ = true;
  const size_t n = emitters_.size();  // emitters enabled during the pass join on the next one
  for (size_t i = 0; i < n; ++i) {
    // Fetched by index each time, since an add() during the pass may reallocate the vector and
    // invalidate iterators.
    ParticleEmitter* emitter = emitters_[i].get();
    if (!emitter) continue;
    emitter->advance(emitter->settings.unscaledTime ? clock.realFrameDelta : clock.frameDelta);
    if (frame) emitter->appendQuads(frame->list.particles);
  }
  inPass_ = false;
  squeeze();
}

void ParticleSystem::add(ParticleEmitter& emitter) {
  for (const auto& e : emitters_)
    if (e.get() == &emitter) return;
  emitters_.emplace_back(emitter);
}

void ParticleSystem::remove(ParticleEmitter& emitter) {
  for (auto& e : emitters_)
    if (e.get() == &emitter) {
      // Emptied, not erased: erasing would shift later emitters under the running loop and leave
      // its bound n too large.
      e.reset();
      hasHoles_ = true;
    }
  if (!inPass_) squeeze();
}

void ParticleSystem::squeeze() {
  // Destroyed emitters read as empty too, so they are dropped here whether or not they
  // were disabled first.
  if (!hasHoles_ && std::all_of(emitters_.begin(), emitters_.end(), [](const auto& e) { return bool(e); })) return;
  std::erase_if(emitters_, [](const Ref<ParticleEmitter>& e) { return !e; });
  hasHoles_ = false;
}

size_t ParticleSystem::emitterCount() const {
  return size_t(std::count_if(emitters_.begin(), emitters_.end(), [](const auto& e) { return bool(e); }));
}

size_t ParticleSystem::particleCount() const {
  size_t total = 0;
  for (const auto& e : emitters_)
    if (const ParticleEmitter* emitter = e.get()) total += emitter->particles().size();
  return total;
}

}  // namespace engine

/*
 * Holds the players handed to add and remove in one list and moves the playing ones on each frame,
 * by game or real seconds as each asks; a player removed mid-pass leaves an empty slot, swept out
 * once the pass is over.
 */
#include "engine/animation/animations.h"

#include <algorithm>

#include "engine/animation/animation_player.h"
#include "engine/engine.h"

namespace engine {

Animations::Animations(Engine& engine) : time_(engine.time()) {}

void Animations::onFrame() {
  inPass_ = true;
  const float game = float(time_.frameDelta);
  const float real = float(time_.realFrameDelta);
  const size_t n = players_.size();  // players added during the pass start on the next one
  // Goes by index because an add from within advance may reallocate the list, which would leave
  // iterators dangling.
  for (size_t i = 0; i < n; ++i)
    if (AnimationPlayer* p = players_[i].get(); p && p->playing()) p->advance(p->unscaledTime ? real : game);
  inPass_ = false;
  if (hasHoles_) {
    std::erase_if(players_, [](const Ref<AnimationPlayer>& p) { return !p; });
    hasHoles_ = false;
  }
}

void Animations::add(AnimationPlayer& player) {
  for (const auto& p : players_)
    if (p.get() == &player) return;
  players_.emplace_back(player);
}

void Animations::remove(AnimationPlayer& player) {
  for (auto& p : players_)
    if (p.get() == &player) {
      p.reset();
      hasHoles_ = true;
    }
  if (!inPass_ && hasHoles_) {
    std::erase_if(players_, [](const Ref<AnimationPlayer>& p) { return !p; });
    hasHoles_ = false;
  }
}

size_t Animations::count() const {
  // Counts filled slots only, since a removal during the pass leaves its slot in the list.
  return size_t(std::count_if(players_.begin(), players_.end(), [](const auto& p) { return bool(p); }));
}

size_t Animations::playingCount(bool looping) const {
  return size_t(std::count_if(players_.begin(), players_.end(),
                              [looping](const auto& p) { return p && p->playing() && p->looping() == looping; }));
}

}  // namespace engine

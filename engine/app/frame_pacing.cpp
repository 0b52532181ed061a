#include "engine/app/frame_pacing.h"

#include <utility>

#include "engine/animation/animations.h"
#include "engine/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {
// Frames come a little early or late: without slack, every other frame at 60 would now and then
// miss the mark by a hair and wait a third frame.
constexpr double kPacingSlack = 1.0 / 240;
}  // namespace

bool FramePacing::lively(double realTime) const {
  if (lastInput_ && realTime - *lastInput_ < kLivelyAfterInput) return true;
  if (const auto* tweens = engine_.find<Tweens>(); tweens && tweens->count() > 0) return true;
  if (const auto* animations = engine_.find<Animations>(); animations && animations->playingCount(false) > 0) return true;
  const auto* particles = engine_.find<ParticleSystem>();
  return particles && particles->particleCount() > 0;
}

bool FramePacing::ambient() {
  const bool announced = std::exchange(ambient_, false);  // announced afresh each frame
  const auto* animations = engine_.find<Animations>();
  return announced || (animations && animations->playingCount(true) > 0);
}

bool FramePacing::shouldDraw(const FrameView& frame) {
  const bool ambient = this->ambient();
  const bool same = shown_ && frame.list && !frame.exposed && frame.target == shownTarget_ &&
                    frame.window == shownWindow_ && *frame.list == *shown_;
  bool draw = !same;
  if (draw && ambient && lastDraw_ && !lively(frame.realTime))
    draw = frame.realTime - *lastDraw_ >= 1.0 / kAmbientFramesPerSecond - kPacingSlack;
  if (!draw) ++keptCount_;
  return draw;
}

void FramePacing::drawn(const FrameView& frame) {
  ++drawnCount_;
  lastDraw_ = frame.realTime;
  shownTarget_ = frame.target;
  shownWindow_ = frame.window;
  if (frame.list) shown_ = *frame.list;
  else shown_.reset();
}

}  // namespace engine

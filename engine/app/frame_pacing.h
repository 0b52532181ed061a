#pragma once
// Whether a frame is drawn: the loop's one "needs drawing" decision.
//
// The game steps every frame on the clock whether or not the frame is drawn, so game time,
// delayed actions, every timing and the frame-rate watchdog's readings (an undrawn frame is a
// frame of the usual length) go on exactly as they would. What is left out is the drawing: a
// frame whose draw list, target and window are the ones already on the screen would show the
// same picture again, so it is not drawn and the platform sleeps until the next frame is due or
// an event arrives.
//
// A change is drawn at once, with one exception: endless motion, a looping animation or what a
// component announces as ambient (a turning preview), is drawn at most kAmbientFramesPerSecond
// while nothing is lively. Lively is input in the last kLivelyAfterInput seconds, a running
// tween, an animation that ends or live particles: then every changed frame is drawn.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "engine/render/draw_list.h"
#include "engine/service.h"

namespace engine {

class Engine;

// What the platform tells about the frame it is about to draw.
struct FrameView {
  const DrawList* list = nullptr;
  glm::ivec2 target{0};  // pixels the frame is drawn at
  glm::ivec2 window{0};  // pixels it is shown over
  double realTime = 0;   // seconds
  bool exposed = false;  // the platform lost what it showed (uncovered, restored): draw again
};

class FramePacing final : public Service {
 public:
  static constexpr double kAmbientFramesPerSecond = 30;
  static constexpr double kLivelyAfterInput = 1.0;

  explicit FramePacing(Engine& engine) : engine_(engine) {}

  // --- during the frame ---
  // A component moved something slowly and endlessly this frame (by itself, not for a player).
  void ambientMotion() { ambient_ = true; }
  // The platform passed input to the game at `realTime`.
  void input(double realTime) { lastInput_ = realTime; }

  // --- after the frame, by the platform ---
  // Whether to draw it. When true, the platform draws and calls drawn().
  bool shouldDraw(const FrameView& frame);
  void drawn(const FrameView& frame);

  std::uint64_t framesDrawn() const { return drawnCount_; }
  std::uint64_t framesKept() const { return keptCount_; }  // not drawn: the picture stood

 private:
  bool lively(double realTime) const;
  bool ambient();  // this frame's, announced or looping; clears the announcement

  Engine& engine_;
  std::optional<DrawList> shown_;  // the list on the screen, with the sizes it was drawn at
  glm::ivec2 shownTarget_{0}, shownWindow_{0};
  std::optional<double> lastDraw_, lastInput_;
  bool ambient_ = false;
  std::uint64_t drawnCount_ = 0, keptCount_ = 0;
};

}  // namespace engine

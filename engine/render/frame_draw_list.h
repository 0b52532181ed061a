#pragma once
// The frame's draw list. Systems that draw fill it in their onAfterFrame, by order:
// the scene drawer (order 100) clears it and adds the camera, meshes and UI; effects
// (order 110) add particle quads. The backend renders it after the frame.
#include "engine/render/draw_list.h"
#include "engine/service.h"

namespace engine {

struct FrameDrawList final : Service {
  DrawList list;
};

inline constexpr int kSceneDrawOrder = 100;
inline constexpr int kParticleDrawOrder = 110;

}  // namespace engine

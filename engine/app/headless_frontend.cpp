/*
 * Starts a windowless run at 540x960 unless --size says otherwise, and ends each frame by handing
 * its draw list to the null renderer.
 */
#include "engine/app/headless_frontend.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"

namespace engine {

HeadlessFrontend::HeadlessFrontend(const LaunchOptions& options) : size_(options.size.value_or(glm::ivec2(540, 960))) {}

void HeadlessFrontend::endFrame(Engine& engine) {
  const Screen& screen = engine.service<Screen>();
  static const DrawList kNothing;
  // Without this service an empty list is rendered instead.
  const FrameDrawList* frame = engine.find<FrameDrawList>();
  renderer_.render(frame ? frame->list : kNothing, screen.width, screen.height);
}

}  // namespace engine

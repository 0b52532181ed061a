#pragma once
// No window: frames of exactly 1/60 s on the virtual clock, as fast as they compute, drawn
// by the null renderer. The screen size comes from --size.
#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"
#include "engine/render/renderer.h"

namespace engine {

class HeadlessFrontend final : public Frontend {
 public:
  explicit HeadlessFrontend(const LaunchOptions& options);

  const char* name() const override { return "headless"; }
  glm::ivec2 screenSize() const override { return size_; }
  bool scriptMayBlock() const override { return true; }

  std::optional<double> beginFrame(Engine&) override { return 1.0 / framesPerSecond(); }
  void endFrame(Engine& engine) override;

 private:
  glm::ivec2 size_;
  NullRenderer renderer_;
};

}  // namespace engine

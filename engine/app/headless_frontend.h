#pragma once
// No window: frames of exactly 1/60 s on the virtual clock, as fast as they compute, and
// nothing drawn (no draw list is filled). The screen size comes from --size.
#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"

namespace engine {

class HeadlessFrontend final : public Frontend {
 public:
  explicit HeadlessFrontend(const LaunchOptions& options);

  const char* name() const override { return "headless"; }
  glm::ivec2 screenSize() const override { return size_; }
  bool scriptMayBlock() const override { return true; }
  bool draws() const override { return false; }

  std::optional<double> beginFrame(Engine&) override { return 1.0 / framesPerSecond(); }
  void endFrame(Engine&) override {}

 private:
  glm::ivec2 size_;
};

}  // namespace engine

#pragma once
// The desktop: an SDL window with the OpenGL renderer. Real clock, frames paced to the
// target frame rate, the window's events into the engine's input, the frame's draw list
// drawn after every frame, and the screen following the window's size.
#include <chrono>
#include <memory>
#include <string>

#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"

namespace engine {

class GlRenderer;
class SdlWindow;

class DesktopFrontend final : public Frontend {
 public:
  // nullptr, with the reason in `whyNot`, when there is no display or the window or the
  // renderer cannot start.
  static std::unique_ptr<DesktopFrontend> open(const LaunchOptions& options, std::string& whyNot);
  ~DesktopFrontend() override;

  const char* name() const override { return "desktop"; }
  glm::ivec2 screenSize() const override;
  bool scriptMayBlock() const override { return false; }

  void installServices(Engine& engine) override;
  std::optional<double> beginFrame(Engine& engine) override;
  void endFrame(Engine& engine) override;
  std::function<std::string(const std::string& file)> screenshots() override;

 private:
  DesktopFrontend(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer);

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;  // needs the window's GL context: declared after it
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrame_ = true;
  int pacedFps_ = 60;
};

}  // namespace engine

#pragma once
// The desktop: an SDL window with the OpenGL renderer. Real clock, frames paced to the
// target frame rate, the window's events into the engine's input, the frame's draw list
// drawn after every frame that shows something new (frame_pacing.h); otherwise the window
// sleeps until the next frame or event. The driver command "frames" tells how many were drawn.
//
// The screen the game sees is the render target: the window's drawable, or the size of the
// last resolution request, which the frame is drawn at and then stretched over the window
// (render_target_size.h says how requests and window resizes combine). Pointer positions
// arrive in the target's pixels; screenshots are the target as drawn, not the window. The
// request's full-screen flag leaves the window as it is.
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/app/frontend.h"
#include "engine/app/launch_options.h"
#include "engine/app/render_target_size.h"
#include "engine/render/label_painter.h"
#include "engine/render/sprites.h"
#include "engine/render/picture_painter.h"

namespace engine {

class GlRenderer;
class SdlWindow;

class DesktopFrontend final : public Frontend {
 public:
  // nullptr, with the reason in `whyNot`, when there is no display or the window or the
  // renderer cannot start. `paintLabel` paints the game's labels (label_painter.h), `paintPicture`
  // its pictures (picture_painter.h); `sprites` are the game's sprites, painted only when the
  // content folder holds no baked atlases.
  static std::unique_ptr<DesktopFrontend> open(const LaunchOptions& options, LabelPainter paintLabel,
                                               PicturePainter paintPicture, std::span<const SpriteDef> sprites,
                                               std::string& whyNot);
  ~DesktopFrontend() override;

  const char* name() const override { return "desktop"; }
  glm::ivec2 screenSize() const override;
  bool scriptMayBlock() const override { return false; }

  void installServices(Engine& engine) override;
  std::optional<double> beginFrame(Engine& engine) override;
  void endFrame(Engine& engine) override;
  void prepareToDraw() override;
  std::function<std::string(const std::string& file)> screenshots() override;

 private:
  DesktopFrontend(std::unique_ptr<SdlWindow> window, std::unique_ptr<GlRenderer> renderer, bool fullscreen);

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;  // needs the window's GL context: declared after it
  bool fullscreen_;
  // Shared with the screen's request hook, which may outlive this frontend.
  std::shared_ptr<RenderTargetSize> size_;
  std::chrono::steady_clock::time_point lastFrame_;
  bool firstFrame_ = true;
  int pacedFps_ = 60;
  std::optional<bool> keptAwake_;  // applied when the screen's sleep time-out changes
};

}  // namespace engine

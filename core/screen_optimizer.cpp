#include "core/screen_optimizer.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/platform.h"
#include "engine/scene.h"
#include "engine/scene_object.h"

namespace {

constexpr float kTargetFps = 30.f;
constexpr float kMinimumScale = 0.4f;
constexpr float kSmoothing = 0.1f;
constexpr float kMeasureSeconds = 3.f;

// Rounded up, and kept inside int: a frame time of 0 makes the rate infinite.
int ceilToInt(float value) {
  if (std::isnan(value)) return 0;
  const float up = std::ceil(value);
  if (up >= float(INT_MAX)) return INT_MAX;
  if (up <= float(INT_MIN)) return INT_MIN;
  return int(up);
}

// As many digits as the value needs and no more: 27.5.
std::string generalFormat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

void show(const engine::Ref<engine::ui::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

engine::Screen& screen() { return engine::Engine::current().service<engine::Screen>(); }

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

void ScreenOptimizer::onBegin() {
  scrWidth = screen().width;
  scrHeight = screen().height;
  show(reso, "Resolution\n" + sizeText(scrWidth, scrHeight));
}

void ScreenOptimizer::onFrame() {
  const float dt = float(engine::clocks().frameDelta);
  Smooth(dt);
  if (!checkFPS) return;
  // While measuring, the timer and the smoothing run twice a frame.
  Smooth(dt);
  if (scrn) return;
  aFps += fps;
  ++fCount;
  if (t >= kMeasureSeconds) {
    scrn = true;
    checkFPS = false;
    ChangeScreenResolution(fps);
  }
}

void ScreenOptimizer::Smooth(float dt) {
  t += dt;
  frameDelta += (dt - frameDelta) * kSmoothing;
  fps = frameDelta > 0.f ? 1.f / frameDelta : std::numeric_limits<float>::infinity();
  show(fpsText, "FPS: " + std::to_string(ceilToInt(fps)));
}

void ScreenOptimizer::CheckFPS() {
  if (!firstCheck) checkFPS = true;
  firstCheck = true;
}

void ScreenOptimizer::StartMeasuring() {
  if (ScreenOptimizer* watchdog = engine::currentScene().findFirst<ScreenOptimizer>()) watchdog->CheckFPS();
}

void ScreenOptimizer::ChangeScreenResolution(float _fps) {
  // The average is shown only; the decision follows the current smoothed rate.
  const float average = fCount > 0 ? aFps / float(fCount) : 0.f;
  const float scale = std::max(kMinimumScale, std::min(1.f, float(ceilToInt(_fps)) / kTargetFps));
  show(avgFpsText, "AVGFPS:\n" + generalFormat(average));
  RequestScaled(scale, "");
}

// Shows the size the screen reports right after the request; a platform may apply it later.
void ScreenOptimizer::RequestScaled(float scale, std::string_view note) {
  engine::Screen& s = screen();
  s.setResolution(ceilToInt(float(scrWidth) * scale), ceilToInt(float(scrHeight) * scale), true);
  show(resoAfter, "ResoAfter\n" + sizeText(s.width, s.height) + std::string(note));
}

void ScreenOptimizer::ChangeResolutionTo75() { RequestScaled(0.75f, "\n75%"); }
void ScreenOptimizer::ChangeResolution50() { RequestScaled(0.5f, "\n50%"); }
void ScreenOptimizer::ChangeResolutionNormal() { RequestScaled(1.f, "\n100%"); }

engine::Routine ScreenOptimizer::Preload() { co_await engine::nextFixedStep(); }

void ScreenOptimizer::visitRefs(engine::RefVisitor& visit) {
  visit(fpsText);
  visit(avgFpsText);
  visit(reso);
  visit(resoAfter);
}

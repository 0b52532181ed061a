#pragma once
// Frame-rate watchdog. It always shows the smoothed frame rate; once a measurement has been
// started (`CheckFPS`) it lowers the rendering resolution, one time only, in proportion to
// the rate when the device cannot reach 30 frames per second. Three fixed steps (75 %,
// 50 %, 100 % of the start size) stay available for diagnostic controls.
//
// The measurement begins with the first order: the game driver calls StartMeasuring each
// time an order starts, and only the first call counts.
#include <string_view>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/visual.h"

class ScreenOptimizer final : public engine::Cloneable<ScreenOptimizer> {
 public:
  float frameDelta = 0;  // smoothed frame time in seconds
  // Optional diagnostic labels; a missing one is not written.
  engine::Ref<engine::ui::Text> fpsText;
  engine::Ref<engine::ui::Text> avgFpsText;
  engine::Ref<engine::ui::Text> reso;
  engine::Ref<engine::ui::Text> resoAfter;

  void ChangeResolutionTo75();
  void ChangeResolution50();
  void ChangeResolutionNormal();
  // Starts the measurement; only the first call can.
  void CheckFPS();
  // CheckFPS on the watchdog of the running scene, if it has one.
  static void StartMeasuring();

  void onBegin() override;
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  void Smooth(float dt);
  void ChangeScreenResolution(float _fps);
  void RequestScaled(float scale, std::string_view note);
  engine::Routine Preload();

  int scrWidth = 0;
  int scrHeight = 0;
  bool checkFPS = false;
  bool firstCheck = false;
  float t = 0;  // never reset: counts from the start of the component
  float fps = 0;
  bool scrn = false;  // the measurement has changed the resolution; final
  float aFps = 0;
  int fCount = 0;
};

#pragma once
// What the game may ask of the device: the screen, vibration and the application.
// Backends install their hooks; headless runs keep the defaults and record requests.
#include <functional>
#include <vector>

#include "engine/service.h"

namespace engine {

class Screen : public Service {
 public:
  int width = 540;
  int height = 960;
  bool fullscreen = false;
  int targetFrameRate = -1;  // -1: the platform's default
  bool multiTouch = true;
  bool keepAwake = false;  // true: the screen never dims or sleeps; false: the system setting
  float dpi = 160;

  // On the desktop this sets the size of the render target, not of the window.
  void setResolution(int w, int h, bool full);
  std::function<void(int, int, bool)> onResolutionRequest;
};

class Vibration : public Service {
 public:
  bool enabled = true;
  // A pulse of `ms` milliseconds; dropped while switched off.
  void pulse(int ms);
  const std::vector<int>& pulses() const { return pulses_; }
  std::function<void(int)> device;

 private:
  std::vector<int> pulses_;
};

class Application : public Service {
 public:
  // The desktop and headless builds run as "not iOS"; tests may say otherwise.
  bool isIOS() const { return isIOS_; }
  void setIOS(bool ios) { isIOS_ = ios; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  bool quitRequested_ = false;
  bool isIOS_ = false;
};

}  // namespace engine

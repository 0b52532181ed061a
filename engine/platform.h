#pragma once
// What the game may ask of the device: the screen, vibration and the application.
// Backends install their hooks; headless runs keep the defaults and record requests.
#include <functional>
#include <string>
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

  // Asleep: the player has left (the page hidden, the window minimised, the phone's app sent to
  // the background). The platform says so; while asleep the frame loop steps no game time and
  // draws nothing. Each handler hears every change once, the sleep before the platform stops.
  using SleepHandler = std::function<void(bool asleep)>;
  void setAsleep(bool asleep);
  bool asleep() const { return asleep_; }
  void onSleepChange(SleepHandler handler);

  // How far the game's start has come, 0 to 1 (1: the first screen that takes touches is up),
  // for a platform that shows its own loading bar until then.
  void reportLoading(float share);
  float loading() const { return loading_; }
  std::function<void(float)> loadingShown;

 private:
  bool quitRequested_ = false;
  bool isIOS_ = false;
  bool asleep_ = false;
  float loading_ = 0;
  std::vector<SleepHandler> sleepHandlers_;
};

}  // namespace engine

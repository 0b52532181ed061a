/*
 * Requests are checked first, then recorded, then passed to a hook or handlers if installed, so
 * headless runs work without any.
 */
#include "engine/platform.h"

#include <algorithm>

#include "engine/guard.h"

namespace engine {

void Screen::setResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) return;
  fullscreen = full;
  if (onResolutionRequest) {
    // With a hook installed, width and height stay unchanged here; only fullscreen is already set.
    onResolutionRequest(w, h, full);
  } else {
    width = w;
    height = h;
  }
}

void Vibration::pulse(int ms) {
  if (!enabled || ms <= 0) return;
  // Bounds the record: at 4097 entries the oldest 2048 go, leaving 2050 after the push.
  if (pulses_.size() > 4096) pulses_.erase(pulses_.begin(), pulses_.begin() + 2048);
  pulses_.push_back(ms);
  if (device) device(ms);
}

void Application::setAsleep(bool asleep) {
  if (asleep == asleep_) return;
  asleep_ = asleep;
  const std::vector<SleepHandler> handlers = sleepHandlers_;  // a handler may add another
  for (const SleepHandler& handler : handlers)
    guarded("sleep handler", asleep ? "going to sleep" : "waking up", [&] { handler(asleep); });
}

void Application::onSleepChange(SleepHandler handler) {
  if (handler) sleepHandlers_.push_back(std::move(handler));
}

void Application::reportLoading(float share) {
  // Forward only: a bar that runs back tells the player nothing true.
  const float next = std::clamp(share, 0.0f, 1.0f);
  // Written negated so that NaN, which passes through clamp, is dropped too.
  if (!(next > loading_)) return;
  loading_ = next;
  if (loadingShown) guarded("loading bar", "the platform's", [&] { loadingShown(loading_); });
}

}  // namespace engine

/*
 * Applies resolution requests and records vibration pulses, calling the device hooks where
 * installed.
 */
#include "engine/platform.h"

namespace engine {

void Screen::setResolution(int w, int h, bool full) {
  if (w <= 0 || h <= 0) return;
  fullscreen = full;
  // With a hook installed, width and height are not changed here.
  if (onResolutionRequest) {
    onResolutionRequest(w, h, full);
  } else {
    width = w;
    height = h;
  }
}

void Vibration::pulse(int ms) {
  if (!enabled || ms <= 0) return;
  // At 4097 entries the oldest 2048 go, which keeps the record bounded.
  if (pulses_.size() > 4096) pulses_.erase(pulses_.begin(), pulses_.begin() + 2048);
  pulses_.push_back(ms);
  if (device) device(ms);
}

}  // namespace engine

#include "gameplay/menu_framing.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/platform.h"

float MenuFraming::Nearer(float aspect) {
  // With a fixed horizontal extent the height seen at a distance grows as 1 / aspect: nearer by
  // aspect / kTallestKept gives back the 9:16 height at the target's distance.
  return aspect > 0.f ? std::min(1.f, aspect / kTallestKept) : 1.f;
}

void MenuFraming::onBegin() { Frame(); }

// The screen may change size (a window resized); the camera takes the pose when it next comes back.
void MenuFraming::onFrame() { Frame(); }

void MenuFraming::Frame() {
  const auto& screen = engine::Engine::current().service<engine::Screen>();
  if (screen.width <= 0 || screen.height <= 0) return;
  const float nearer = Nearer(float(screen.width) / float(screen.height));
  const engine::Vec3 at = target + (home - target) * nearer;
  if (at == transform().position()) return;
  transform().setPosition(at);
  transform().setLocalScale(engine::Vec3(homeScale * nearer));
}

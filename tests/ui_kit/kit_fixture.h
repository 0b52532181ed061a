/*
 * Gives UI kit tests a canvas on a fresh engine's screen and ways to measure what ends up on it.
 * setScreen runs a frame after resizing, and drawn and imagesAt run one before reading, so what
 * they see includes the latest changes. rectOf and centreOf run none and report the layout as it
 * stands.
 */
#pragma once
// A fresh engine with the kit's design canvas on a screen of the given size.
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/platform.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/scene_drawer.h"
#include "engine/ui/ui_input.h"
#include "templates/ui_kit/layout.h"
#include "testkit/fresh_engine_test.h"

class KitTest : public FreshEngineTest {
 protected:
  KitTest() : root_(kit::addScreenCanvas(scene(), "Screen").object()) { engine_.service<engine::SceneDrawer>(); }

  engine::SceneObject& root() { return root_; }

  void setScreen(int width, int height) {
    auto& screen = engine_.service<engine::Screen>();
    screen.width = width;
    screen.height = height;
    frame();
  }
  engine::ScreenRect rectOf(const engine::SceneObject& o) {
    // An object without a rect throws with its name, so the test stops there instead of measuring
    // nothing.
    const auto r = engine::uiScreenRect(o);
    if (!r) throw std::runtime_error("no rect on " + o.name());
    return *r;
  }
  engine::Vec2 centreOf(const engine::SceneObject& o) {
    const engine::ScreenRect r = rectOf(o);
    return r.position + r.size * 0.5f;
  }
  // The reference is to the engine's own list, and each call runs another frame; copy whatever
  // must be compared across calls.
  const engine::DrawList& drawn() {
    frame();
    return engine_.service<engine::FrameDrawList>().list;
  }
  // The drawn images whose rectangle has this centre (within a pixel), back to front.
  std::vector<engine::UiImage> imagesAt(engine::Vec2 centre) {
    std::vector<engine::UiImage> out;
    for (const auto& item : drawn().ui)
      if (const auto* i = std::get_if<engine::UiImage>(&item))
        if (glm::distance(i->rect.position + i->rect.size * 0.5f, centre) < 1.f) out.push_back(*i);
    return out;
  }

 private:
  engine::SceneObject& root_;
};

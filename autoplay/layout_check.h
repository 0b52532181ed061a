#pragma once
// What a player would call a broken screen, read from the UI as it stands now: on every shown
// canvas,
//  - a text whose letters need more room than its box (it must shrink or wrap instead);
//  - two texts whose letters touch, or a text whose letters run partly onto an image that is
//    not behind the whole text (a coin over digits, a card's edge through a line);
//  - two touch targets over each other, or one smaller than a thumb;
//  - letters, icons or touch targets cut by the screen's edge, or nearer to it than the rules'
//    margin (a notch, rounded corners);
// and, from the camera, things of the 3D scene the UI must leave in sight (a shelf's sign,
// the product in the finger) lying under a UI element.
// Only what is seen counts: faded-out widgets and everything wholly off the screen (the shop's
// other pages) are skipped. Images tagged kit::kBackdropTag (a glow, a burst) and soft shadows
// may lie under anything.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {
class Camera;
class FontAtlas;
class Scene;
class SceneObject;
class SpriteAtlas;
}  // namespace engine

struct LayoutRules {
  float edgeMargin = 0.f;   // pixels kept clear along every edge of the screen
  float minTarget = 144.f;  // design units (a 1080-wide canvas) a touch target spans each way
};

// A thing of the 3D scene as the camera shows it, which no UI element may cover.
struct SceneMark {
  std::string name;
  engine::ScreenRect rect;
};

class LayoutCheck {
 public:
  LayoutCheck(const engine::FontAtlas& font, const engine::SpriteAtlas* sprites) : font_(font), sprites_(sprites) {}

  // One line per fault, naming the widgets by their paths; empty when the screen is clean.
  std::vector<std::string> faults(const engine::Scene& scene, engine::Vec2 screen, const LayoutRules& rules,
                                  std::span<const SceneMark> marks = {}) const;

  // The screen rectangle that a mesh's unit shape takes in `camera`'s view; nullopt when any of
  // it is behind the camera.
  static std::optional<engine::ScreenRect> projected(const engine::Camera& camera, const engine::SceneObject& mesh);

 private:
  const engine::FontAtlas& font_;
  const engine::SpriteAtlas* sprites_;
};

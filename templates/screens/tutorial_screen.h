#pragma once
// "Tutorial": the hand pointer and a short hint bubble over the game. The same hint, built by
// `addTutorialHint`, makes the gameplay screen's pick and arrange tutorials. Nothing in a
// hint takes presses: the player taps and drags through it.
#include <string>

#include "engine/math.h"

namespace engine {
class SceneObject;
namespace ui {
class Rect;
}
}  // namespace engine

enum class HandMotion : unsigned char {
  Tap,   // presses where it points, again and again
  Drag,  // presses at its start, moves by `dragBy` and lets go
};

struct HintSpec {
  std::string text;
  // From the screen's centre, where the store's views keep their places on every phone shape.
  engine::Vec2 handAt{0.f};    // where the fingertip points
  HandMotion motion = HandMotion::Tap;
  engine::Vec2 dragBy{0.f};    // Drag: from the start to the drop
  engine::Vec2 bubbleAt{0.f};  // the bubble's centre, from the screen's centre
};

struct TutorialHint {
  engine::SceneObject& root;  // fills its parent: show or hide it
  engine::ui::Rect& hand;     // its anchored position is where the fingertip points
};

TutorialHint addTutorialHint(engine::SceneObject& parent, const std::string& name, const HintSpec& spec);

void buildTutorialScreen(engine::SceneObject& root);

#include "templates/screens/tutorial_screen.h"

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"

namespace {

using engine::Keyframe;
using engine::TrackProperty;
using engine::Vec2;
using engine::Vec3;

constexpr float kHandSide = 200.f;
// The fingertip in the hand sprite, from its lower-left corner, in fractions of its side.
constexpr Vec2 kFingertip{0.43f, 0.86f};
constexpr float kLift = 60.f;      // how high the finger hovers between presses
constexpr float kPressed = 0.86f;  // the finger's scale while it presses
constexpr Vec2 kBubbleSize{860.f, 120.f};

// A tap: down onto the point, a short hold, back up.
engine::AnimationState& tap(engine::AnimationPlayer& player) {
  engine::AnimationState& state = player.addState("Tap", 1.2f, true);
  state.tracks.push_back({"Finger", TrackProperty::LocalPosition,
                          {{0.f, {0.f, kLift, 0.f}}, {0.35f, Vec3(0.f)}, {0.6f, Vec3(0.f)}, {0.95f, {0.f, kLift, 0.f}}}});
  state.tracks.push_back({"Finger", TrackProperty::LocalScale,
                          {{0.25f, Vec3(1.f)}, {0.35f, Vec3(kPressed, kPressed, 1.f)}, {0.6f, Vec3(kPressed, kPressed, 1.f)}, {0.7f, Vec3(1.f)}}});
  return state;
}

// A drag: press at the start, carry to the drop, let go, come back.
engine::AnimationState& drag(engine::AnimationPlayer& player, Vec2 by) {
  engine::AnimationState& state = player.addState("Drag", 2.2f, true);
  const Vec3 start(0.f), end(by, 0.f), pressed(kPressed, kPressed, 1.f);
  state.tracks.push_back({"Finger", TrackProperty::LocalPosition,
                          {{0.f, start + Vec3(0.f, kLift, 0.f)}, {0.3f, start}, {0.45f, start}, {1.35f, end}, {1.55f, end},
                           {1.8f, end + Vec3(0.f, kLift, 0.f)}, {2.2f, start + Vec3(0.f, kLift, 0.f)}}});
  state.tracks.push_back({"Finger", TrackProperty::LocalScale,
                          {{0.2f, Vec3(1.f)}, {0.3f, pressed}, {1.55f, pressed}, {1.65f, Vec3(1.f)}}});
  return state;
}

}  // namespace

TutorialHint addTutorialHint(engine::SceneObject& parent, const std::string& name, const HintSpec& spec) {
  const kit::Palette& p = kit::palette();
  engine::SceneObject& root = kit::addFill(parent, name);

  engine::SceneObject& bubble =
      kit::addPanel(root, "Bubble", {Vec2(0.5f), kBubbleSize, spec.bubbleAt}, kit::cardLook()).root;
  for (engine::ui::Image* image : bubble.findAllInChildren<engine::ui::Image>(true)) image->takesPresses = false;
  kit::addLabel(bubble, "Hint", spec.text, {.size = kit::kType.body, .colour = p.textOnSurface}, 24.f);

  engine::SceneObject& hand = kit::addBox(root, "Hand", {Vec2(0.5f), Vec2(kHandSide), spec.handAt});
  engine::SceneObject& finger = kit::addBox(hand, "Finger", {Vec2(0.5f), Vec2(kHandSide), Vec2(0.f)});
  // Held by the fingertip, so that the hand's place is the point it presses.
  finger.get<engine::ui::Rect>()->setOrigin(kFingertip);
  kit::addImage(finger, p.surface, 0.f, "hand").takesPresses = false;

  auto& player = hand.add<engine::AnimationPlayer>();
  player.defaultState = (spec.motion == HandMotion::Tap ? tap(player) : drag(player, spec.dragBy)).name;
  return {root, *hand.get<engine::ui::Rect>()};
}

void buildTutorialScreen(engine::SceneObject& root) {
  addTutorialHint(root, "Hint", {.text = "Tap the products on the list", .handAt = {0.f, 60.f}, .bubbleAt = {0.f, -440.f}});
}

#pragma once
// How a dialog comes and goes. It opens with a short scale of its panel from 0.8 with a small
// overshoot; its animation state "Close" scales the panel back to 0.8 while everything in the
// dialog fades out, then hides that content, so nothing invisible is left to take a press.
// Both run on real time: a paused game's dialogs move too. When the screen that holds the
// dialog is hidden, the dialog is put back as it was, ready to open again.
//
//   const kit::Dialog dialog = kit::addDialog(root, "Dialog", 900.f, "SETTINGS");
//   kit::addDialogMotion(root, dialog);            // ... later:
//   root.get<engine::AnimationPlayer>()->play(kit::kDialogClose);
#include <string_view>
#include <vector>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/dialog.h"

namespace kit {

inline constexpr const char* kDialogOpen = "Open";
inline constexpr const char* kDialogClose = "Close";
inline constexpr float kDialogOpenSeconds = 0.25f;
inline constexpr float kDialogCloseSeconds = 0.2f;
inline constexpr float kDialogSmallScale = 0.8f;  // where opening starts and closing ends

// Fades the dialog's content out when the closing state tells it to ("FadeDialog"), then
// hides it; puts every alpha back and shows the content again when its screen is hidden.
class DialogFade final : public engine::Cloneable<DialogFade> {
 public:
  static constexpr std::string_view kFadeEvent = "FadeDialog";

  engine::Ref<engine::SceneObject> content;
  double seconds = kDialogCloseSeconds;

  // Whether a fade has begun since the screen was shown.
  bool faded() const { return !faded_.empty(); }

  bool receive(std::string_view operation) override;
  void onDeactivate() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(content); }

 private:
  // A widget's alphas before the fade (a gradient image has two).
  struct Before {
    engine::Ref<engine::ui::Visual> visual;
    float alpha = 1.f;
    float topAlpha = 1.f;
  };

  void fadeOut();
  void show(float share);
  void restore();

  std::vector<Before> faded_;
  engine::TweenId tween_;
  float level_ = 1.f;  // the share of their alphas the faded widgets show
};

// Puts the motion on `root`, the object shown and hidden as the dialog's screen: an animation
// player (default state "Open", and "Close") and the fade. With `keepVeil` the veil stays when
// the dialog closes (the pause dialog's countdown shows over it) and only the panel fades.
engine::AnimationPlayer& addDialogMotion(engine::SceneObject& root, const Dialog& dialog, bool keepVeil = false);

}  // namespace kit

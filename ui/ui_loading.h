#pragma once
// The loading screen that covers the boot: the bar the boot fills step by step, the "Loading"
// text whose dots cycle, and the closing animation "Close" when the boot is done. When the boot
// cannot go on, the screen stays up and says why in place of the text.
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/listeners.h"
#include "engine/ui/slider.h"
#include "engine/ui/visual.h"

class UILoading final : public engine::Cloneable<UILoading> {
 public:
  static constexpr double kDotSeconds = 0.75;  // game time per step of the dot cycle
  static constexpr double kBarSeconds = 0.3;
  static constexpr double kCloseSeconds = 0.67;  // the "Close" animation, then the screen hides

  engine::Ref<engine::ui::Text> loading;      // the cycling "Loading" text
  engine::Ref<engine::ui::Slider> loadingBar;  // range 0 to 1: the boot's advances add up to 1
  engine::Ref<engine::SceneObject> errorPanel;  // shown in place of the text when the boot fails
  engine::Ref<engine::ui::Text> error;          // on the panel: what went wrong
  // Told of every advance, with the value added (what follows the boot's progress listens here).
  engine::ui::Listeners<float> onAdvance;

  // Adds `value` to the progress and slides the bar one increment ahead of it.
  void AddLoadingBar(float value);
  void FadeAnimation();
  // Plays "Close", then hides the screen.
  engine::Routine _FadeAnimation();
  // One pass of the dot cycle; starts the next pass at its end.
  engine::Routine LoadingText();
  // The boot cannot go on: the cycle stops, the bar goes and the panel says why.
  void ShowError(const std::string& message);

  float CurrValue() const { return currValue; }
  bool ShowsError() const { return failed_; }

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  engine::Ref<engine::AnimationPlayer> anim;
  float currValue = 0.f;
  engine::RoutineHandle dots_;
  engine::TweenId barTween_;
  bool failed_ = false;
};

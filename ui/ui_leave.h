#pragma once
// The quit dialog: Cancel goes back to the menu once the dialog has closed, Confirm ends the
// game with every setting and the progress written out.
#include "engine/animation/animation_player.h"
#include "engine/component.h"
#include "engine/ui/button.h"

class UILeave final : public engine::Cloneable<UILeave> {
 public:
  engine::Ref<engine::ui::Button> cancel;
  engine::Ref<engine::ui::Button> confirm;

  // Switches the animation off (nothing calls it; the dialog's closing needs it on).
  void AnimationDone();
  // The dialog closes; the menu state comes 0.33 s of real time later.
  void Cancel();
  void Confirm();

  // First shown: the animation looked up and the buttons wired.
  void onCreate() override;
  // Each time it is shown.
  void onActivate() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  engine::Ref<engine::AnimationPlayer> anim;
};

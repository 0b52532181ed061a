#pragma once
// The full-screen fade that covers screen changes and level reloads. The screen manager shows it
// and starts one of its routines; the routine fades the background in, has the screens changed
// (and, for a reload, the level scene rebuilt) while everything is covered, fades out and hides
// the screen. All in real time, so a transition also completes while the game's time stands still.
//
// A transition started while another runs takes the background over: the older one still
// switches its screens but no longer fades or hides, so the screen stays covered until the newer
// one is done.
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/visual.h"
#include "ui/ui_state.h"

class UITransition final : public engine::Cloneable<UITransition> {
 public:
  static constexpr double kCoverSeconds = 0.3;       // the fade in, and the wait on it
  static constexpr double kSettleSeconds = 0.1;      // after a reload's switch to the menu
  static constexpr double kReloadUncover = 0.7;      // a reload's fade out
  static constexpr double kStateUncover = 0.3;       // a state transition's fade out

  engine::Ref<engine::ui::Image> background;  // faded between transparent and opaque

  // The level reload: after `delay` s, covers, reloads (LoadLevel(!retry)), shows the menu.
  void StartTransition(bool retry, float delay);
  // The state transition: covers, switches to `state`, uncovers.
  void StartTransition(UISTATE state);
  engine::Routine _StartTransition(float delay, bool retry);
  engine::Routine _StartTransition(UISTATE state);

  void visitRefs(engine::RefVisitor& visit) override { visit(background); }

 private:
  // A new transition takes the background over.
  void Begin();
  bool Owns(uint64_t transition) const { return transition == latest_; }
  void Cover(uint64_t transition);
  // Fades out, then hides the screen, unless a newer transition has taken over meanwhile.
  void Uncover(uint64_t transition, double seconds);

  uint64_t latest_ = 0;
};

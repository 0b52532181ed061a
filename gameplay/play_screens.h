#pragma once
// What gameplay tells the screens while an order is played: the gameplay screen's switches and
// counts, and the end of the order. The screen manager is the one that listens (UIManager
// derives from this), so the arrows run from the screens down to gameplay, never back up.
//
//   if (engine::Ref<PlayScreens> screens = PlayScreens::Current()) screens->NextPhase(true);
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"

class PlayScreens : public engine::Component {
 public:
  // The listener of the running engine's scene; empty when there is none.
  static engine::Ref<PlayScreens> Current();

  // The order is finished: the win screen when won, no screen change when lost.
  virtual void ShowOrderEnd(bool won) = 0;

  // The gameplay screen: its scene object shown or hidden, the "wrong product" mark, the lines
  // of shelf view `camID`, the arrange phase, the recount of the lines, the pick hint gone.
  virtual void ShowGameplay(bool shown) = 0;
  virtual void UpdateWrong(bool act) = 0;
  virtual void NextPhaseUI(int32_t camID) = 0;
  virtual void NextPhase(bool act) = 0;
  virtual void UpdateUI() = 0;
  virtual void DisableTutorial() = 0;
};

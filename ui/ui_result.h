#pragma once
// The screen that ends a day: the day summed up from the counters the win screen kept, a
// headline and buttons chosen by how the day went, then the day's counters cleared.
// Continue goes on to the next day, Retry plays the same day again; both return to the main
// menu through the level-reload transition.
//
// The day's counters are cleared when the screen shows, in one saved change; only the day
// number waits for the player's choice, so a game closed on this screen starts the same day
// again from its first order. Only the first press of a showing counts: a double tap on
// Continue moves on one day, not two.
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/visual.h"

class UIResult final : public engine::Cloneable<UIResult> {
 public:
  // Entry 0 goes with a partly successful day, entry 1 with a perfect one.
  std::vector<engine::Ref<engine::ui::Button>> cont;
  // Entry 0 goes with a partly successful day, entry 1 with a day without a complete line.
  std::vector<engine::Ref<engine::ui::Button>> retry;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> orderComplete;  // "4/4"
  engine::Ref<engine::ui::Text> itemMatch;      // complete lines out of all
  engine::Ref<engine::ui::Text> itemMiss;       // missed lines out of all
  engine::Ref<engine::ui::Text> totalEarning;

  // Fills the screen, chooses the buttons, settles the day (the screen manager, on RESULT).
  void EnableUI();
  // On to the next day.
  void Continue();
  // The same day again.
  void Retry();

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override;

 private:
  void Leave();

  bool left_ = false;      // a button of this showing has been pressed
};

#pragma once
// The pause button of the screen in play: a press (ACCEPT and a pulse) has the screen manager
// show the pause dialog over the order and stop game time.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/button.h"

class PauseButton final : public engine::Cloneable<PauseButton> {
 public:
  engine::Ref<engine::ui::Button> button;

  void Pause();

  void onBegin() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(button); }
};

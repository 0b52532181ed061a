#pragma once
// Over every screen while the player's progress cannot be saved: says so and why, and goes
// once a save works again. It follows the engine's saving status, to which the preference
// store reports each flush and a platform whatever else keeps the progress; the next save
// point tries again by itself. It takes no presses: what lies under it still works.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/visual.h"

class SavingBanner final : public engine::Cloneable<SavingBanner> {
 public:
  static inline const char* const kTitle = "Progress cannot be saved";

  engine::Ref<engine::SceneObject> panel;  // shown while saving fails
  engine::Ref<engine::ui::Text> reason;    // why, as the status gives it

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override {
    visit(panel);
    visit(reason);
  }

 private:
  bool shownOnce_ = false;
  std::uint64_t seen_ = 0;  // the status's changes() last shown
};

#pragma once
// One cart skin's card in the shop: which skin it is, its selection toggle and its lock marker.
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene_object.h"
#include "engine/ui/toggle.h"

class SkinButton final : public engine::Cloneable<SkinButton> {
 public:
  int32_t skinID = 0;                                   // set by the shop's Init
  engine::Ref<engine::ui::Toggle> selectedSkinToggle;  // the card's toggle
  engine::Ref<engine::SceneObject> locked;              // shown while the skin is locked

  // The player owns this skin from now on: its ownership entry is set and written (it reaches
  // storage with the next flush of the store).
  void UnlockSkin();

  void visitRefs(engine::RefVisitor& visit) override {
    visit(selectedSkinToggle);
    visit(locked);
  }
};

#pragma once
// Switches. A toggle flips when a press on it is released over it while it is interactable;
// its handlers run only when its state really changes. Toggles that share a group have at
// most one of them on among those shown.
#include <vector>

#include "engine/component.h"
#include "engine/ui/visual.h"
#include "engine/ui/listeners.h"

namespace engine::ui {

class ToggleGroup;

class Toggle final : public Cloneable<Toggle> {
 public:
  bool interactable = true;
  // Shown (alpha 1) while on, hidden (alpha 0) while off; optional.
  Ref<Visual> checkmark;
  Listeners<bool> onChange;

  bool on() const { return on_; }
  // Switching on switches the others of the group off. Switching off the only toggle on in
  // a group that does not allow that is refused.
  void setOn(bool on);
  void setOnQuietly(bool on);
  // What a click does.
  void flip() { setOn(!on_); }

  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* group);

  void onActivate() override;
  void onDeactivate() override;
  void visitRefs(RefVisitor& visit) override;

 private:
  friend class ToggleGroup;

  bool change(bool on, bool notify);
  void showCheckmark() const;

  bool on_ = false;
  Ref<ToggleGroup> group_;
};

class ToggleGroup final : public Cloneable<ToggleGroup> {
 public:
  // With false, a click on the toggle that is on leaves it on.
  bool allowAllOff = false;

  bool anyOn() const;
  // The first toggle that is on, in the order they joined.
  Toggle* firstOn() const;
  // Shown toggles with this group, in the order they joined.
  std::vector<Toggle*> members() const;

 private:
  friend class Toggle;

  // Joined while shown; a copied group starts empty, its copied toggles join on their own.
  struct Members {
    Members() = default;
    Members(const Members&) {}
    Members& operator=(const Members&) { return *this; }
    std::vector<Ref<Toggle>> list;
  };

  void join(Toggle& toggle);
  void leave(Toggle& toggle);
  void switchOffOthers(Toggle& keep);
  bool refusesSwitchOff(const Toggle& toggle) const;

  Members members_;
};

}  // namespace engine::ui

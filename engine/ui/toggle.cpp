/*
 * Switches toggles on and off and lets a group limit which of them are on. Both setters go through
 * Toggle::change(), which asks the group before switching off and has it switch off the others
 * after switching on. Toggles join the group's list when activated and leave it when deactivated,
 * while group_ stays set so that they can join again.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

namespace engine::ui {

// --- Toggle -------------------------------------------------------------------------------------

void Toggle::setOn(bool on) { change(on, true); }
void Toggle::setOnQuietly(bool on) { change(on, false); }

bool Toggle::change(bool on, bool notify) {
  if (on == on_) return false;
  ToggleGroup* group = group_.get();
  if (!on && group && group->refusesSwitchOff(*this)) return false;
  // Set before switchOffOthers(): in a group that must keep one on, refusesSwitchOff() lets the
  // others go off because it finds this member on.
  on_ = on;
  showCheckmark();
  if (on && group) group->switchOffOthers(*this);
  if (notify) onChange.invoke(*this, on);
  return true;
}

void Toggle::showCheckmark() const {
  if (Visual* mark = checkmark.get()) mark->setAlpha(on_ ? 1.f : 0.f);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (group == group_.get()) return;
  if (ToggleGroup* old = group_.get()) old->leave(*this);
  // Set before join(), which may switch this toggle off; change() then asks the new group, not the
  // old one.
  group_ = Ref<ToggleGroup>(group);
  if (group && running()) group->join(*this);
}

void Toggle::onActivate() {
  showCheckmark();
  if (ToggleGroup* group = group_.get()) group->join(*this);
}

void Toggle::onDeactivate() {
  if (ToggleGroup* group = group_.get()) group->leave(*this);
}

void Toggle::visitRefs(RefVisitor& visit) {
  visit(checkmark);
  visit(group_);
}

// --- ToggleGroup --------------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::members() const {
  std::vector<Toggle*> out;
  for (const auto& t : members_.list)
    if (Toggle* toggle = t.get()) out.push_back(toggle);
  return out;
}

Toggle* ToggleGroup::firstOn() const {
  for (const auto& t : members_.list)
    if (Toggle* toggle = t.get(); toggle && toggle->on()) return toggle;
  return nullptr;
}

bool ToggleGroup::anyOn() const { return firstOn() != nullptr; }

void ToggleGroup::join(Toggle& toggle) {
  auto& list = members_.list;
  std::erase_if(list, [](const Ref<Toggle>& t) { return !t; });
  if (std::find(list.begin(), list.end(), Ref<Toggle>(toggle)) != list.end()) return;
  // A toggle that arrives on while another is on gives way.
  if (toggle.on() && anyOn()) toggle.change(false, true);
  // Added after the test above, so that anyOn() counts only the other toggles.
  list.emplace_back(toggle);
}

void ToggleGroup::leave(Toggle& toggle) {
  std::erase_if(members_.list, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::switchOffOthers(Toggle& keep) {
  for (Toggle* other : members())
    if (other != &keep) other->change(false, true);
}

bool ToggleGroup::refusesSwitchOff(const Toggle& toggle) const {
  if (allowAllOff || !running()) return false;
  bool member = false;
  for (const auto& t : members_.list) {
    const Toggle* other = t.get();
    if (other == &toggle) member = true;
    else if (other && other->on()) return false;
  }
  // Refused only for a member with no other member on; a toggle that is not in the list may go off
  // freely.
  return member;
}

}  // namespace engine::ui

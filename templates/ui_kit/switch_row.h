#pragma once
// A settings row: an icon, a label and an on/off switch (a rounded white track with a knob;
// switching on slides the knob to the right while a green "on" track fades in over the white
// one and a white "on" face over the knob's blue one). The whole row is the toggle, so a press
// anywhere on it flips it.
#include <string>

#include "engine/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"

namespace kit {

// How far the knob's centre stands from the track's centre: left of it when off, right when on.
inline constexpr float kSwitchKnobReach = 42.f;

// Shows its toggle's state on the track and the knob; follows it every frame, on real time,
// so the look is right however the state changed (a click, a saved setting, a copied
// template) and moves in a paused game too. It is in place whenever its screen opens.
class SwitchLook final : public engine::Cloneable<SwitchLook> {
 public:
  engine::Ref<engine::ui::Image> trackOn;  // the green track: alpha 1 on, 0 off
  engine::Ref<engine::ui::Rect> knob;      // its centre at -kSwitchKnobReach off, +kSwitchKnobReach on
  engine::Ref<engine::ui::Image> knobOn;   // the knob's white face: alpha 1 on, 0 off
  double seconds = 0.3;  // from one look to the other

  float position() const { return position_; }  // 0 off, 1 on
  // Shows the toggle's state at once.
  void settle();
  void onActivate() override { settle(); }
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override {
    visit(trackOn);
    visit(knob);
    visit(knobOn);
  }

 private:
  void show(float position);
  bool on() const;

  float position_ = 0.f;
};

struct SwitchRow {
  engine::SceneObject& row;
  engine::ui::Toggle& toggle;
  engine::ui::Text& label;
  engine::ui::Image& icon;
  SwitchLook& look;
};

inline constexpr float kSwitchRowHeight = 144.f;

// A row of the parent's full width (less the margins), its top `top` units below the
// parent's top.
SwitchRow addSwitchRow(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                       std::string label, float top, bool on);

}  // namespace kit

#pragma once
// A settings row: an icon, a label and an on/off switch (a rounded track with a knob that
// slides to the right and turns the track green when on). The whole row is the toggle, so a
// press anywhere on it flips it.
#include <string>

#include "engine/component.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "engine/ui/visual.h"

namespace kit {

// Shows its toggle's state on the track and the knob; follows it every frame, so the look
// is right however the state changed (a click, a saved setting, a copied template).
class SwitchLook final : public engine::Cloneable<SwitchLook> {
 public:
  engine::Ref<engine::ui::Image> track;
  engine::Ref<engine::ui::Rect> knob;  // slides along the track
  engine::Ref<engine::ui::Image> knobFace;
  double seconds = 0.12;  // the knob's slide

  float position() const { return position_; }  // 0 off, 1 on
  void onBegin() override;
  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override {
    visit(track);
    visit(knob);
    visit(knobFace);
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
};

// A row of the parent's full width (less the margins), its top `top` units below the
// parent's top.
SwitchRow addSwitchRow(engine::SceneObject& parent, const std::string& name, const std::string& icon,
                       std::string label, float top, bool on);

}  // namespace kit

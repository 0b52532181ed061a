#include "templates/ui_kit/switch_row.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/tween/ease.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::Vec2;

namespace {

constexpr float kRowInset = 48.f;          // from the parent's sides
constexpr float kIconTile = 112.f;         // the light tile behind the icon
constexpr Vec2 kTrack{176.f, 92.f};
constexpr float kKnobInset = 10.f;         // between the knob and the track's edge

static_assert(kSwitchKnobReach * 2.f == kTrack.x - kTrack.y, "the knob travels the track less its own height");

}  // namespace

bool SwitchLook::on() const {
  const auto* toggle = object().get<engine::ui::Toggle>();
  return toggle && toggle->on();
}

// Also each time its screen opens: it shows its settings, not sliding to them.
void SwitchLook::settle() { show(on() ? 1.f : 0.f); }

void SwitchLook::onFrame() {
  const float target = on() ? 1.f : 0.f;
  if (position_ == target) return;
  const float step = seconds > 0.0 ? float(engine::clocks().realFrameDelta / seconds) : 1.f;
  show(position_ < target ? std::min(position_ + step, target) : std::max(position_ - step, target));
}

void SwitchLook::show(float position) {
  position_ = position;
  const float eased = engine::applyEase(engine::Ease::InOutQuad, position);
  if (auto* green = trackOn.get()) green->setAlpha(eased);
  if (auto* face = knobOn.get()) face->setAlpha(eased);
  if (auto* k = knob.get()) k->setAnchoredPosition({kSwitchKnobReach * (2.f * eased - 1.f), 0.f});
}

SwitchRow addSwitchRow(engine::SceneObject& parent, const std::string& name, const std::string& icon, std::string label,
                       float top, bool on) {
  const Palette& p = palette();
  engine::SceneObject& row = parent.createChild(name);
  auto& rect = row.add<engine::ui::Rect>();
  rect.setAnchors({0.f, 1.f}, {1.f, 1.f});
  rect.setOrigin({0.5f, 1.f});
  rect.setInsetLow({kRowInset, -top - kSwitchRowHeight});
  rect.setInsetHigh({-kRowInset, -top});

  engine::SceneObject& tile = addBox(row, "IconTile", {{0.f, 0.5f}, Vec2(kIconTile), Vec2(0.f)});
  addImage(tile, p.panelLight, kRadius.slot);
  auto& iconImage = addImage(addFill(tile, "Icon", 14.f), p.surface, 0.f, icon);

  engine::SceneObject& labelBox = row.createChild("Label");
  auto& labelRect = labelBox.add<engine::ui::Rect>();
  labelRect.stretch({kIconTile + 32.f, 0.f}, {-kTrack.x - 24.f, 0.f});
  auto& text = labelBox.add<engine::ui::Text>();
  text.text = std::move(label);
  text.fontSize = kType.body;
  text.colour = p.textOnPanel;
  text.hAlign = engine::HAlign::Left;
  text.bold = true;
  text.wrap = false;

  engine::SceneObject& trackBox = addBox(row, "Track", {{1.f, 0.5f}, kTrack, Vec2(0.f)});
  addImage(trackBox, p.surface, kTrack.y * 0.5f);
  auto& trackOn = addImage(addFill(trackBox, "On"), p.action, kTrack.y * 0.5f);
  const float knobSide = kTrack.y - 2.f * kKnobInset;
  engine::SceneObject& knobBox = addBox(trackBox, "Knob", {Vec2(0.5f), Vec2(knobSide), Vec2(0.f)});
  addShadow(knobBox, knobSide * 0.5f).softness = 12.f;
  engine::SceneObject& face = addFill(knobBox, "Face");
  addImage(face, p.panelLight, knobSide * 0.5f);
  auto& knobOn = addImage(addFill(face, "On"), p.surface, knobSide * 0.5f);

  auto& toggle = row.add<engine::ui::Toggle>();
  toggle.setOnQuietly(on);
  auto& look = row.add<SwitchLook>();
  look.trackOn = engine::Ref<engine::ui::Image>(trackOn);
  look.knob = engine::Ref<engine::ui::Rect>(*knobBox.get<engine::ui::Rect>());
  look.knobOn = engine::Ref<engine::ui::Image>(knobOn);
  look.settle();  // a template and its copies start right
  return {row, toggle, text, iconImage, look};
}

}  // namespace kit

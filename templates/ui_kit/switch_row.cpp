/*
 * Builds a settings row and keeps its switch drawn to match the toggle. The toggle holds the
 * state; the look reads it every frame, moves a position between 0 and 1 toward it, and derives
 * the track colour, knob colour and knob place from that one number. Both sit on the row object,
 * because the look searches its own object for the toggle.
 */
#include "templates/ui_kit/switch_row.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::Vec2;

namespace {

constexpr float kRowHeight = 140.f;
constexpr float kRowInset = 48.f;          // from the parent's sides
constexpr float kIconTile = 112.f;         // the light tile behind the icon
constexpr Vec2 kTrack{176.f, 92.f};
constexpr float kKnobInset = 10.f;         // between the knob and the track's edge

// The knob is as wide as it is high and inset equally all round, so its travel is the track's
// width less its height: 176 - 92 = 84.
float knobTravel() { return kTrack.x - kTrack.y; }

}  // namespace

bool SwitchLook::on() const {
  const auto* toggle = object().get<engine::ui::Toggle>();
  return toggle && toggle->on();
}

// Starts in place: a screen opens showing its settings, not sliding to them.
void SwitchLook::onBegin() { show(on() ? 1.f : 0.f); }

void SwitchLook::onFrame() {
  const float target = on() ? 1.f : 0.f;
  if (position_ == target) return;
  const float step = seconds > 0.0 ? float(engine::clocks().realFrameDelta / seconds) : 1.f;
  // Clamping lands exactly on 0 or 1, which lets the equality test above end the slide. With
  // seconds at zero or less the step is 1, so the change finishes in one frame.
  show(position_ < target ? std::min(position_ + step, target) : std::max(position_ - step, target));
}

void SwitchLook::show(float position) {
  position_ = position;
  const Palette& p = palette();
  if (auto* t = track.get()) t->colour = glm::mix(p.surface, p.action, position);
  if (auto* face = knobFace.get()) face->colour = glm::mix(p.panelLight, p.surface, position);
  // The knob's left edge runs from 10 when off to 94 when on; being 72 wide, it then ends at 166,
  // 10 short of the track's right edge.
  if (auto* k = knob.get()) k->setAnchoredPosition({kKnobInset + knobTravel() * position, 0.f});
}

SwitchRow addSwitchRow(engine::SceneObject& parent, const std::string& name, const std::string& icon, std::string label,
                       float top, bool on) {
  const Palette& p = palette();
  engine::SceneObject& row = parent.createChild(name);
  auto& rect = row.add<engine::ui::Rect>();
  rect.setAnchors({0.f, 1.f}, {1.f, 1.f});
  rect.setOrigin({0.5f, 1.f});
  // Both anchors lie on the parent's top edge, so the insets alone set the height: a top of 200
  // puts the edges at -340 and -200.
  rect.setInsetLow({kRowInset, -top - kRowHeight});
  rect.setInsetHigh({-kRowInset, -top});

  engine::SceneObject& tile = addBox(row, "IconTile", {{0.f, 0.5f}, Vec2(kIconTile), Vec2(0.f)});
  addImage(tile, p.panelLight, kRadius.slot);
  auto& iconImage = addImage(addFill(tile, "Icon", 14.f), p.surface, 0.f, icon);

  engine::SceneObject& labelBox = row.createChild("Label");
  auto& labelRect = labelBox.add<engine::ui::Rect>();
  // Keeps 112 + 32 = 144 units free for the tile on the left and 176 + 24 = 200 for the track on
  // the right.
  labelRect.stretch({kIconTile + 32.f, 0.f}, {-kTrack.x - 24.f, 0.f});
  auto& text = labelBox.add<engine::ui::Text>();
  text.text = std::move(label);
  text.fontSize = kType.body;
  text.colour = p.textOnPanel;
  text.hAlign = engine::HAlign::Left;
  text.bold = true;
  text.wrap = false;

  engine::SceneObject& trackBox = addBox(row, "Track", {{1.f, 0.5f}, kTrack, Vec2(0.f)});
  auto& track = addImage(trackBox, p.surface, kTrack.y * 0.5f);
  const float knobSide = kTrack.y - 2.f * kKnobInset;
  engine::SceneObject& knobBox = addBox(trackBox, "Knob", {{0.f, 0.5f}, Vec2(knobSide), {kKnobInset, 0.f}});
  addShadow(knobBox, knobSide * 0.5f).softness = 12.f;
  auto& knob = addImage(addFill(knobBox, "Face"), p.panelLight, knobSide * 0.5f);

  auto& toggle = row.add<engine::ui::Toggle>();
  toggle.setOnQuietly(on);
  auto& look = row.add<SwitchLook>();
  look.track = engine::Ref<engine::ui::Image>(track);
  look.knob = engine::Ref<engine::ui::Rect>(*knobBox.get<engine::ui::Rect>());
  look.knobFace = engine::Ref<engine::ui::Image>(knob);
  return {row, toggle, text, iconImage};
}

}  // namespace kit

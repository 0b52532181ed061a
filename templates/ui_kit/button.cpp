/*
 * Builds a button as one object with its parts as children, added in the order shadow, face, icon,
 * label. The tone picks the face colour, the kind picks the size and the label's type size, and
 * icon or label may be missing. The root then gets the press animation and the button component,
 * and the caller gets references to the parts that were made.
 */
#include "templates/ui_kit/button.h"

#include <array>

#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/press_scale.h"

namespace kit {

using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kPadding = 32.f;     // between the face's edge and its content
constexpr float kIconShare = 0.62f;  // of the face's height, for an icon beside a label
constexpr float kIconGap = 20.f;     // between an icon and its label
constexpr float kSheen = 0.18f;      // the face lightens towards its top by this much white

}  // namespace

engine::Colour toneColour(Tone tone) {
  const Palette& p = palette();
  switch (tone) {
    case Tone::Action: return p.action;
    case Tone::Accent: return p.accent;
    case Tone::Danger: return p.danger;
    case Tone::Panel: return p.panelLight;
    case Tone::Plain: return p.textOnPanel;
  }
  return p.action;
}

Vec2 buttonSize(const ButtonSpec& spec) {
  // Both sides must be positive to count: {300, 0} falls back to the kind's whole size, 520 × 160
  // for Primary.
  if (spec.size.x > 0.f && spec.size.y > 0.f) return spec.size;
  // Indexed by ButtonKind's value, so the order here must match the enumerators.
  const std::array sizes{kButton.primary, kButton.secondary, kButton.icon};
  return sizes.at(static_cast<size_t>(spec.kind));
}

KitButton addButton(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 at, const ButtonSpec& spec) {
  const Vec2 size = buttonSize(spec);
  SceneObject& root = addBox(parent, name, {anchor, size, at});
  auto& rect = *root.get<engine::ui::Rect>();
  // The origin moves to the centre; `at` placed the anchored point.
  rect.setOrigin(Vec2(0.5f));
  // Moving the origin to the centre would shift the box, so the position takes up the difference.
  // With anchor {0.5, 0}, at {0, 360} and a height of 160, the centre goes to y 440 and the lower
  // edge stays at 360.
  rect.setAnchoredPosition(at + (Vec2(0.5f) - anchor) * size);

  engine::Ref<engine::ui::Image> face;
  if (spec.tone != Tone::Plain) {
    addShadow(root, kRadius.button);
    const engine::Colour colour = toneColour(spec.tone);
    auto& image = addImage(addFill(root, "Face"), colour, kRadius.button);
    image.topColour = engine::Colour(glm::mix(engine::Vec3(colour), engine::Vec3(1.f), kSheen), colour.w);
    face = engine::Ref<engine::ui::Image>(image);
  }

  const bool hasLabel = !spec.label.empty(), hasIcon = !spec.icon.empty();
  const float iconSide = hasLabel ? size.y * kIconShare : std::min(size.x, size.y) * kIconShare;
  engine::Ref<engine::ui::Image> icon;
  if (hasIcon) {
    const Place place = hasLabel ? Place{{0.f, 0.5f}, Vec2(iconSide), {kPadding, 0.f}} : Place{Vec2(0.5f), Vec2(iconSide), Vec2(0.f)};
    auto& image = addImage(addBox(root, "Icon", place), palette().surface, 0.f, spec.icon);
    image.takesPresses = false;
    icon = engine::Ref<engine::ui::Image>(image);
  }
  engine::Ref<engine::ui::Text> label;
  if (hasLabel) {
    // On a Primary button the icon is 99.2 wide, so the label starts at 32 + 99.2 + 20 = 151.2; it
    // is 336.8 wide and its centre sits 59.6 right of the middle.
    const float left = hasIcon ? kPadding + iconSide + kIconGap : kPadding;
    SceneObject& box = addBox(root, "Label", {Vec2(0.5f), {size.x - left - kPadding, size.y}, {(left - kPadding) * 0.5f, 0.f}});
    auto& text = box.add<engine::ui::Text>();
    text.text = spec.label;
    text.fontSize = spec.kind == ButtonKind::Primary ? kType.button : kType.body;
    text.colour = palette().textOnPanel;
    text.bold = true;
    text.wrap = false;
    text.minFontSize = kType.small;
    label = engine::Ref<engine::ui::Text>(text);
  }

  root.add<PressScale>();
  return {root.add<engine::ui::Button>(), face, label, icon};
}

}  // namespace kit

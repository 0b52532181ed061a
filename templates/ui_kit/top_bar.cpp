#include "templates/ui_kit/top_bar.h"

#include "engine/ui/rect.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/money_pill.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::Vec2;

namespace {

constexpr float kCoinRoom = 24.f;  // the pill's coin stands out of its left end

// A layer of the bar reaching `above` beyond its top, moved by `offset`.
engine::ui::Image& addLayer(engine::SceneObject& bar, const std::string& name, Vec2 offset, engine::Colour colour) {
  engine::SceneObject& o = bar.createChild(name);
  // Only the upper edge is raised by the radius, which lifts the rounded top corners above the bar
  // and leaves the lower ones in place.
  o.add<engine::ui::Rect>().stretch(offset, offset + Vec2(0.f, kRadius.panel));
  auto& image = addImage(o, colour, kRadius.panel);
  return image;
}

}  // namespace

TopBar addTopBar(engine::SceneObject& parent, const std::string& name, const TopBarSpec& spec) {
  const Palette& p = palette();
  engine::SceneObject& bar = parent.createChild(name);
  auto& rect = bar.add<engine::ui::Rect>();
  rect.setAnchors({0.f, 1.f}, {1.f, 1.f});
  rect.setOrigin({0.5f, 1.f});
  rect.setInsetLow({0.f, -(spec.height + kSafeTop)});
  rect.setInsetHigh(Vec2(0.f));
  auto& shadow = addLayer(bar, "Shadow", kShadow.offset, p.shadow);
  shadow.softness = kShadow.blur;
  shadow.takesPresses = false;
  addLayer(bar, "Face", Vec2(0.f), p.panel);

  // What the bar holds stands below the band kept clear for a notch.
  const float middle = -kSafeTop * 0.5f;
  TopBar out{bar, {}, {}, {}, {}};
  float left = kMargin, right = kMargin;
  if (spec.money) {
    const MoneyPill pill = addMoneyPill(bar, "Money", {{0.f, 0.5f}, Vec2(0.f), {kMargin + kCoinRoom, middle}}, spec.amount);
    out.money = engine::Ref<engine::ui::Text>(pill.amount);
    out.coin = engine::Ref<engine::ui::Image>(pill.coin);
    left += kCoinRoom + kMoneyPillSize.x;
  }
  if (!spec.actionIcon.empty()) {
    const KitButton button = addButton(bar, "Action", {1.f, 0.5f}, {-kMargin, middle},
                                       {.tone = spec.actionTone, .kind = ButtonKind::Icon, .icon = spec.actionIcon});
    out.action = engine::Ref<engine::ui::Button>(button.button);
    right += kButton.icon.x;
  }
  if (!spec.title.empty()) {
    // Centred on the screen while it clears what stands on either side.
    const float side = std::max(left, right) + 16.f;
    engine::SceneObject& titleBox = bar.createChild("Title");
    titleBox.add<engine::ui::Rect>().stretch({side, 0.f}, {-side, -kSafeTop});
    auto& title = titleBox.add<engine::ui::Text>();
    title.text = spec.title;
    title.fontSize = kType.body;
    title.minFontSize = kType.small;
    title.colour = p.textOnPanel;
    title.bold = true;
    out.title = engine::Ref<engine::ui::Text>(title);
  }
  return out;
}

}  // namespace kit

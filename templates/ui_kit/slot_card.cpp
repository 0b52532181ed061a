/*
 * Builds a slot as one panel whose children are the swatch, the count in the height left below it,
 * and the mark. The mark is made even for None, so showMark can change it later without rebuilding
 * the card.
 */
#include "templates/ui_kit/slot_card.h"

#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"

namespace kit {

using engine::Vec2;

namespace {
constexpr Vec2 kSwatch{88.f, 88.f};  // square: the product's picture
constexpr float kSwatchTop = 8.f;   // below the card's top
constexpr float kMarkSide = 64.f;   // centred on the corner, half outside the card
}  // namespace

void showMark(engine::ui::Image& mark, Mark which) {
  // None gets the tick too, but zero alpha hides it.
  mark.sprite = which == Mark::Cross ? "cross" : "tick";
  mark.setAlpha(which == Mark::None ? 0.f : 1.f);
}

SlotCard addSlotCard(engine::SceneObject& parent, const std::string& name, Place place, engine::Colour swatch, int count,
                     Mark mark) {
  const Palette& p = palette();
  place.size = kSlotSize;
  const Panel card = addPanel(parent, name, place, cardLook());
  auto& swatchImage = addImage(addBox(card.root, "Swatch", {{0.5f, 1.f}, kSwatch, {0.f, -kSwatchTop}}), swatch, 12.f);
  const float below = kSwatchTop + kSwatch.y;
  auto& countText = addText(card.root, "Count", "x" + std::to_string(count), {.size = kType.small, .colour = p.textOnSurface},
                            {{0.5f, 0.f}, {kSlotSize.x, kSlotSize.y - below}, Vec2(0.f)});
  // Its centre lies 8 units inside the corner on both axes, so the 64-unit square reaches 32 - 8 =
  // 24 beyond the card.
  auto& markImage = addImage(addBox(card.root, "Mark", {Vec2(0.5f), Vec2(kMarkSide), kSlotSize * 0.5f - Vec2(8.f)}),
                             p.surface, 0.f, "tick");
  markImage.takesPresses = false;
  showMark(markImage, mark);
  return {card.root, swatchImage, countText, markImage};
}

}  // namespace kit

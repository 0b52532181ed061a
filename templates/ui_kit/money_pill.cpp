/*
 * Builds the pill from back to front: shadow, gold rim, a face inset in the rim, coin and amount.
 * AmountPop sits on the root and watches the amount's text, so writing a new value there makes the
 * whole pill swell. The returned references give callers that text and the coin.
 */
#include "templates/ui_kit/money_pill.h"

#include "templates/ui_kit/amount_pop.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::Vec2;

namespace {
constexpr float kRim = 6.f;
constexpr float kCoinSide = 120.f;    // a little taller than the pill: it stands out of it
constexpr float kCoinOverhang = 24.f; // beyond the pill's left end
}  // namespace

MoneyPill addMoneyPill(engine::SceneObject& parent, const std::string& name, Place place, int amount) {
  const Palette& p = palette();
  place.size = kMoneyPillSize;
  engine::SceneObject& root = addBox(parent, name, place);
  const float round = kMoneyPillSize.y * 0.5f;
  addShadow(root, round);
  engine::SceneObject& rim = addFill(root, "Rim");
  addImage(rim, p.gold, round);
  // The face's radius is smaller by the rim, 50 - 6 = 44, which keeps the gold band equally wide
  // round the ends.
  addImage(addFill(rim, "Face", kRim), p.panel, round - kRim);

  auto& coin = addImage(addBox(root, "Coin", {{0.f, 0.5f}, Vec2(kCoinSide), {-kCoinOverhang, 0.f}}), p.surface, 0.f, "coin");
  coin.takesPresses = false;
  // The coin covers the pill's first 96 units, so the amount's box is 340 - 96 - 30 = 214 wide and
  // runs from 96 to 310.
  const float left = kCoinSide - kCoinOverhang;
  const float right = round * 0.6f;
  auto& text = addText(root, "Amount", std::to_string(amount), {.size = kType.body, .colour = p.textOnPanel},
                       {{1.f, 0.5f}, {kMoneyPillSize.x - left - right, kMoneyPillSize.y}, {-right, 0.f}});
  root.add<AmountPop>().amount = text;
  return {root, text, coin};
}

}  // namespace kit

#include "templates/screens/order_screen.h"

#include <string>

#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/render/canvas.h"
#include "engine/scene_object.h"
#include "templates/products/product_looks.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "ui/order_line.h"
#include "ui/ui_order.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kType;

constexpr int kCards = 4;
constexpr int kLines = 5;
// The cards ride a rail whose unit is this many design units, so that a card moved the board's
// 700 units aside is off even the widest screen.
constexpr float kRailScale = 2.f;
constexpr Vec2 kCard{860.f, 502.f};  // design units: room for the longest product names, five lines
constexpr float kCardBottom = 232.f;  // above the Next button, below the products
constexpr float kNextBottom = 48.f;

constexpr float kBandTop = 16.f;  // the "ORDER k" band, inside the sheet's top
constexpr float kBandHeight = 76.f;
constexpr float kLineTop = kBandTop + kBandHeight + 10.f;
constexpr float kLineHeight = 78.f;  // the picture and a hair of air
static_assert(kLineTop + kLines * kLineHeight <= kCard.y - 8.f, "five lines fit the sheet");
constexpr float kSideMargin = 28.f;
constexpr float kLineWidth = kCard.x - 2.f * kSideMargin;
constexpr float kSwatch = 76.f;  // the product's picture: big enough to tell it at a glance
constexpr float kSwatchRim = 3.f;  // a white product still shows on the white sheet
constexpr float kCountWidth = 84.f;
constexpr float kNameGap = 18.f;

std::vector<ProductTag> productTags() {
  std::vector<ProductTag> tags;
  for (const Product& product : catalogueAsset(engine::Engine::current().service<engine::Assets>()).products) {
    const ProductMesh look = productMesh(product);
    tags.push_back({product.itemID, product.name, look.colour, look.labelColour});
  }
  return tags;
}

// One line: the swatch with its label band, the name, the count at the right; hairline above.
void addLine(SceneObject& sheet, int i, UIOrder::OrderDetail& detail) {
  const kit::Palette& p = kit::palette();
  SceneObject& line = kit::addBox(sheet, "Line" + std::to_string(i + 1),
                                  {{0.5f, 1.f}, {kLineWidth, kLineHeight}, {0.f, -kLineTop - float(i) * kLineHeight}});
  if (i > 0)
    kit::addImage(kit::addBox(line, "Rule", {{0.5f, 1.f}, {kLineWidth, 2.f}, Vec2(0.f)}),
                  engine::rgb(0xE3E7EF));
  auto& look = line.add<OrderLine>();
  SceneObject& swatch = kit::addBox(line, "Swatch", {{0.f, 0.5f}, Vec2(kSwatch), Vec2(0.f)});
  kit::addImage(swatch, engine::rgb(0xDCE2EA), 12.f);
  SceneObject& body = kit::addFill(swatch, "Body", kSwatchRim);
  look.swatch = kit::addImage(body, p.surface, 12.f - kSwatchRim);
  look.band = kit::addImage(kit::addBox(body, "Band", {Vec2(0.5f), {kSwatch - 2.f * kSwatchRim, kSwatch * 0.34f}, Vec2(0.f)}),
                            p.surface);
  const float nameLeft = kSwatch + kNameGap;
  look.name = kit::addText(line, "Name", "", {.size = kType.small, .colour = p.textOnSurface, .hAlign = engine::HAlign::Left},
                           {{0.f, 0.5f}, {kLineWidth - nameLeft - kCountWidth, kLineHeight}, {nameLeft, 0.f}});
  detail.require.emplace_back(kit::addText(line, "Count", "x1",
                                           {.size = kType.body, .colour = p.panelLight, .hAlign = engine::HAlign::Right},
                                           {{1.f, 0.5f}, {kCountWidth, kLineHeight}, Vec2(0.f)}));
  detail.order.emplace_back(line);
  line.setActive(false);
}

// A clipboard: the white sheet, the clip at its top, the band with the order's number.
SceneObject& addCard(SceneObject& rail, int k, UIOrder& board) {
  const kit::Palette& p = kit::palette();
  const Vec2 railSize = kCard / kRailScale;
  SceneObject& card = kit::addBox(rail, "Order" + std::to_string(k + 1), {Vec2(0.5f), railSize, {UIOrder::kOutOfView, 0.f}});
  // The sheet is laid out in design units, drawn back at the rail's scale.
  SceneObject& sheet = kit::addBox(card, "Sheet", {Vec2(0.5f), kCard, Vec2(0.f)});
  sheet.transform().setLocalScale(Vec3(1.f / kRailScale, 1.f / kRailScale, 1.f));
  kit::addPanel(sheet, "Paper", {Vec2(0.5f), kCard, Vec2(0.f)}, kit::cardLook());
  SceneObject& band = kit::addBox(sheet, "Band", {{0.5f, 1.f}, {kCard.x - 32.f, kBandHeight}, {0.f, -kBandTop}});
  kit::addImage(band, p.panelLight, 16.f);
  kit::addLabel(band, "Title", "ORDER " + std::to_string(k + 1), {.size = kType.body, .colour = p.textOnPanel});
  SceneObject& clip = kit::addBox(sheet, "Clip", {{0.5f, 0.5f}, {200.f, 48.f}, {0.f, kCard.y * 0.5f - 4.f}});
  kit::addShadow(clip, 16.f);
  kit::addImage(kit::addFill(clip, "Face"), p.panel, 16.f).colour.w = 1.f;
  kit::addImage(kit::addBox(clip, "Slot", {Vec2(0.5f), {90.f, 14.f}, Vec2(0.f)}), p.panelLight, 7.f);

  UIOrder::OrderDetail detail;
  for (int i = 0; i < kLines; ++i) addLine(sheet, i, detail);
  board.orderDetails.push_back(std::move(detail));
  board.orderContainer.emplace_back(*card.get<engine::ui::Rect>());
  return card;
}

}  // namespace

void buildOrderScreen(SceneObject& root) {
  auto& board = root.add<UIOrder>();
  board.products = productTags();
  SceneObject& rail = kit::addBox(root, "Cards", {{0.5f, 0.f}, kCard / kRailScale, {0.f, kCardBottom}});
  rail.transform().setLocalScale(Vec3(kRailScale, kRailScale, 1.f));
  for (int k = 0; k < kCards; ++k) addCard(rail, k, board);
  board.next = kit::addButton(root, "Next", {0.5f, 0.f}, {0.f, kNextBottom},
                              {.tone = kit::Tone::Action, .label = "NEXT", .icon = "arrow"})
                   .button;
}

#include "templates/screens/shop_screen.h"

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/toggle.h"
#include "templates/store/cart_models.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/panel.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/page_dots.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/top_bar.h"
#include "ui/coin_flight.h"
#include "ui/lit_skin_page.h"
#include "ui/page_swipe.h"
#include "ui/short_of_coins.h"
#include "ui/skin_button.h"
#include "ui/ui_shop.h"

namespace {

using engine::Colour;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::Place;

// The pages are drawn larger than their own units: a 700-unit page step is then wider than any
// screen (a 4:3 tablet included), so the neighbouring pages stay out of sight.
constexpr float kPagesScale = 1.75f;
constexpr Vec2 kPageSize{UIShop::kPageWidth, 330.f};  // in the pages' units, as below
constexpr Vec2 kCardSize{240.f, 270.f};
constexpr float kCardX = 140.f;       // either side of the page's middle
constexpr float kCardY = 40.f;        // above the page's middle: the name goes under the card
constexpr float kFrame = 12.f;        // the frame (owned, in use, highlight) around the face
constexpr float kCardRadius = 26.f;

// Screen positions, in design units above the screen's bottom.
constexpr float kSheetTop = 1010.f;
// The header covers the main menu's day panel exactly.
constexpr Vec2 kHeaderSize{780.f, 320.f};
constexpr float kHeaderTop = 204.f;
constexpr float kPagesY = 676.f;
constexpr float kDotsY = 330.f;
constexpr float kButtonsY = 160.f;
constexpr Vec2 kBuySize{520.f, 160.f};
constexpr Vec2 kVideoSize{360.f, 160.f};
constexpr float kButtonGap = 40.f;
constexpr float kCoinSide = 96.f;
constexpr Vec2 kHintSize{420.f, 80.f};

// The cards stand in the order the skins are unlocked, so the collection fills up page by page.
constexpr const char* kCardOrder = "025143";

Colour shade(Colour c, float f) { return {c.x * f, c.y * f, c.z * f, c.w}; }
Colour lift(Colour c, float f) { return {c.x + (1.f - c.x) * f, c.y + (1.f - c.y) * f, c.z + (1.f - c.z) * f, c.w}; }

engine::ui::Image& addPlainImage(SceneObject& object, Colour colour, float radius = 0.f, std::string sprite = {}) {
  auto& image = kit::addImage(object, colour, radius, std::move(sprite));
  image.takesPresses = false;
  return image;
}

// A cart drawn in white rounded shapes: basket, handle, chassis and two wheels.
void addCartSilhouette(SceneObject& face, const CartStyle& style) {
  SceneObject& cart = kit::addBox(face, "Cart", {Vec2(0.5f), {170.f, 130.f}, {0.f, 22.f}});
  const Colour white{1.f, 1.f, 1.f, 0.95f};
  struct Shape {
    const char* name;
    Vec2 size, at;
    float radius;
    bool wheel;
  };
  const Shape shapes[] = {
      {"Handle", {46.f, 14.f}, {-66.f, 48.f}, 7.f, false},
      {"Post", {14.f, 74.f}, {-50.f, 18.f}, 7.f, false},
      {"Basket", {112.f, 72.f}, {12.f, 12.f}, 16.f, false},
      {"Chassis", {118.f, 12.f}, {8.f, -34.f}, 6.f, false},
      {"WheelBack", {30.f, 30.f}, {-34.f, -50.f}, 15.f, true},
      {"WheelFront", {30.f, 30.f}, {48.f, -50.f}, 15.f, true},
  };
  for (const Shape& s : shapes) {
    SceneObject& part = kit::addBox(cart, s.name, {Vec2(0.5f), s.size, s.at});
    addPlainImage(part, s.wheel ? shade(style.frame, 0.45f) : white, s.radius);
  }
}

// The idle animation of a card: its cart rocks gently.
engine::AnimationPlayer& addIdle(SceneObject& card, float phase) {
  auto& player = card.add<engine::AnimationPlayer>();
  engine::AnimationState& idle = player.addState("Idle", 1.6f, true);
  const Vec3 rest{0.f, 22.f, 0.f}, up{0.f, 30.f, 0.f};
  idle.tracks.push_back({"Face/Cart", engine::TrackProperty::LocalPosition,
                         {{0.f, phase > 0.f ? up : rest}, {0.8f, phase > 0.f ? rest : up}, {1.6f, phase > 0.f ? up : rest}}});
  player.defaultState = "Idle";
  return player;
}

// A skin card. Its own image is the frame that tells owned, in use and locked apart; its second
// child is the roulette's highlight; over them the face in the cart's colour, the lock and the
// in-use badge (the toggle's checkmark).
SceneObject& addCard(SceneObject& page, UIShop& shop, int id, float x) {
  const kit::Palette& p = kit::palette();
  const CartStyle& style = cartStyles()[size_t(id)];
  SceneObject& card = kit::addBox(page, "Skin" + std::to_string(id), {Vec2(0.5f), kCardSize, {x, kCardY}});
  kit::addImage(card, shop.skinSpr[UIShop::LOCKED].colour, kCardRadius);
  auto& toggle = card.add<engine::ui::Toggle>();
  auto& button = card.add<SkinButton>();
  button.selectedSkinToggle = toggle;

  // 1st child: the name, under the card.
  SceneObject& name = kit::addBox(card, "Name", {{0.5f, 1.f}, {kCardSize.x + 40.f, 40.f}, {0.f, -kCardSize.y - 6.f}});
  kit::addLabel(name, "Label", style.name, {.size = 26.f, .colour = p.textOnPanel});
  // 2nd child: the highlight, shown as a frame around the face.
  addPlainImage(kit::addFill(card, "Highlight"), shop.skinSpr[UIShop::LOCKED].colour, kCardRadius);

  SceneObject& face = kit::addFill(card, "Face", kFrame);
  auto& colour = addPlainImage(face, style.basket, kCardRadius - kFrame);
  colour.topColour = lift(style.basket, 0.25f);
  SceneObject& spot = kit::addBox(face, "Spot", {Vec2(0.5f), Vec2(176.f), {0.f, 22.f}});
  addPlainImage(spot, {1.f, 1.f, 1.f, 0.18f}, 88.f);
  addCartSilhouette(face, style);

  SceneObject& locked = kit::addFill(card, "Locked", kFrame);
  addPlainImage(locked, {0.f, 0.f, 0.f, 0.5f}, kCardRadius - kFrame);
  addPlainImage(kit::addBox(locked, "Lock", {Vec2(0.5f), Vec2(120.f), {0.f, 14.f}}), Colour(1.f), 0.f, "lock");
  button.locked = locked;

  SceneObject& badge = kit::addBox(card, "InUse", {{1.f, 1.f}, Vec2(76.f), {20.f, 20.f}});
  toggle.checkmark = addPlainImage(badge, Colour(1.f), 0.f, "tick");
  return card;
}

void addPages(SceneObject& sheet, UIShop& shop) {
  SceneObject& pages = kit::addBox(sheet, "Pages", {{0.5f, 0.f}, kPageSize, {0.f, kPagesY}});
  auto* rect = pages.get<engine::ui::Rect>();
  rect->setOrigin(Vec2(0.5f));
  rect->setAnchoredPosition({0.f, kPagesY});
  pages.transform().setLocalScale(Vec3(kPagesScale, kPagesScale, 1.f));
  kit::addImage(pages, {0.f, 0.f, 0.f, 0.f});  // takes the presses between the cards: swipes
  auto& group = pages.add<engine::ui::ToggleGroup>();
  group.allowAllOff = false;
  shop.toggleGroup = group;
  pages.add<PageSwipe>().shop = shop;
  pages.add<LitSkinPage>().shop = shop;

  shop.skin.assign(size_t(kCartModels), {});
  for (int n = 0; n < shop.totalPage; ++n) {
    SceneObject& page = kit::addBox(pages, "Page" + std::to_string(n + 1), {Vec2(0.5f), kPageSize, {float(n) * UIShop::kPageWidth, 0.f}});
    shop.containerSkin.emplace_back(*page.get<engine::ui::Rect>());
    for (int slot = 0; slot < 2; ++slot) {
      const int id = kCardOrder[n * 2 + slot] - '0';
      SceneObject& card = addCard(page, shop, id, slot == 0 ? -kCardX : kCardX);
      shop.skin[size_t(id)] = card;
      shop.skinAnim.emplace_back(addIdle(card, slot == 0 ? 0.f : 1.f));
    }
  }
}

void addPageControls(SceneObject& sheet, UIShop& shop) {
  const kit::Palette& p = kit::palette();
  kit::PageDots& dots = kit::addPageDots(sheet, "PageDots", {{0.5f, 0.f}, Vec2(0.f), {0.f, kDotsY - 32.f}}, shop.totalPage);
  for (const auto& dot : dots.dots) {
    if (auto* r = dot->object().get<engine::ui::Rect>()) r->setSize(Vec2(30.f));  // one size: colour tells the page
    shop.pages.emplace_back(dot);
  }
  shop.pageColor = {p.gold, p.surface};
  for (size_t i = 0; i < shop.pages.size(); ++i) shop.pages[i]->colour = shop.pageColor[i == 0 ? 0 : 1];

  struct Arrow {
    const char* name;
    float x;
    const char* label;
  };
  for (const Arrow& a : {Arrow{"Prev", -300.f, "<"}, Arrow{"Next", 300.f, ">"}}) {
    kit::KitButton arrow = kit::addButton(sheet, a.name, {0.5f, 0.f}, {a.x, kDotsY - 90.f},
                                          {.tone = kit::Tone::Panel, .kind = kit::ButtonKind::Primary, .label = a.label,
                                           .size = kit::kButton.icon});
    if (arrow.label) arrow.label->fontSize = kit::kType.title;
    arrow.button.sendOnClick(shop, a.name);
  }
}

void addBuyRow(SceneObject& sheet, UIShop& shop) {
  const kit::Palette& p = kit::palette();
  const float left = -(kBuySize.x + kButtonGap + kVideoSize.x) * 0.5f;
  const float buyX = left + kBuySize.x * 0.5f, videoX = -left - kVideoSize.x * 0.5f;
  kit::KitButton buy = kit::addButton(sheet, "Buy", {0.5f, 0.f}, {buyX, kButtonsY - kBuySize.y * 0.5f},
                                      {.tone = kit::Tone::Accent, .label = "4000", .icon = "coin", .size = kBuySize});
  if (buy.icon) buy.icon->colour = Colour(1.f);
  shop.buySkin = buy.button;

  // Over the page dots, between the arrows: why Buy gave nothing.
  SceneObject& hint = kit::addBox(sheet, "ShortOfCoins", {{0.5f, 0.f}, kHintSize, {0.f, kDotsY - 32.f - kHintSize.y * 0.5f}});
  addPlainImage(kit::addFill(hint, "Face"), p.panel, kHintSize.y * 0.5f);
  kit::addLabel(hint, "Label", "Not enough coins", {.size = kit::kType.body, .colour = p.gold}, 12.f);
  auto& answer = sheet.add<ShortOfCoins>();
  answer.shop = shop;
  answer.buy = buy.button;
  answer.hint = hint;
  shop.price = buy.label;

  SceneObject& notif = kit::addBox(buy.button.object(), "Notif", {{1.f, 1.f}, Vec2(64.f), {18.f, 18.f}});
  addPlainImage(notif, p.danger, 32.f);
  kit::addLabel(notif, "Mark", "!", {.size = 44.f});
  notif.setActive(false);
  shop.notif = notif;

  // Over the buy button, not on it: a button that cannot be pressed greys what it holds.
  const Vec2 bannerSize = kBuySize;
  SceneObject& soldOut = kit::addBox(sheet, "SoldOut", {{0.5f, 0.f}, bannerSize, {buyX, kButtonsY - bannerSize.y * 0.5f}});
  auto* bannerRect = soldOut.get<engine::ui::Rect>();
  bannerRect->setOrigin(Vec2(0.5f));
  bannerRect->setAnchoredPosition({buyX, kButtonsY});
  kit::addShadow(soldOut, kit::kRadius.button);
  // A calm ribbon, not an alarm: every skin is the player's.
  addPlainImage(kit::addFill(soldOut, "Face"), p.panelLight, kit::kRadius.button);
  kit::addLabel(soldOut, "Label", "SOLD OUT", {.size = kit::kType.button, .colour = p.gold}, 16.f);
  soldOut.setActive(false);
  shop.soldOut = soldOut;

  kit::KitButton video = kit::addButton(sheet, "FreeCoins", {0.5f, 0.f}, {videoX, kButtonsY - kVideoSize.y * 0.5f},
                                        {.tone = kit::Tone::Action, .label = "+250", .icon = "video", .size = kVideoSize});
  if (video.icon) video.icon->colour = Colour(1.f);
  shop.watchAds = video.button;
}

// The six coins of the free-coins video burst from its button.
void addCoins(SceneObject& root, UIShop& shop) {
  const float left = -(kBuySize.x + kButtonGap + kVideoSize.x) * 0.5f;
  SceneObject& holder = kit::addBox(root, "Coins", {{0.5f, 0.f}, Vec2(kCoinSide), {-left - kVideoSize.x * 0.5f, kButtonsY - kCoinSide * 0.5f}});
  for (int c = 0; c < CoinFlight::kCoins; ++c) {
    SceneObject& coin = kit::addBox(holder, "Coin" + std::to_string(c + 1), {Vec2(0.5f), Vec2(kCoinSide), Vec2(0.f)});
    addPlainImage(coin, Colour(1.f), 0.f, "coin");
    coin.setActive(false);
    shop.getCoin.emplace_back(*coin.get<engine::ui::Rect>());
  }
}

void addPurchasing(SceneObject& sheet, UIShop& shop) {
  const kit::Palette& p = kit::palette();
  SceneObject& pill = kit::addBox(sheet, "Purchasing", {{0.5f, 0.f}, {560.f, 96.f}, {0.f, kSheetTop - 36.f}});
  kit::addShadow(pill, 48.f);
  addPlainImage(kit::addFill(pill, "Face"), p.panelLight, 48.f);
  kit::addLabel(pill, "Label", "PURCHASING...", {.size = kit::kType.body, .colour = p.gold});
  pill.setActive(false);
  shop.purchasing = pill;
}

// Over the main menu's day panel, which stays shown under the shop: what this screen is for.
void addHeader(SceneObject& root) {
  const kit::Palette& p = kit::palette();
  const kit::Panel panel = kit::addPanel(root, "Header", {{0.5f, 1.f}, kHeaderSize, {0.f, -kHeaderTop}}, kit::panelLook());
  panel.face.colour.w = 1.f;  // the day panel must not show through
  kit::addHeading(panel.root, "Title", "CART SKINS", {{0.5f, 1.f}, {kHeaderSize.x - 80.f, 124.f}, {0.f, -40.f}});
  kit::addText(panel.root, "Hint", "Every skin dresses your cart",
               {.size = kit::kType.small, .colour = p.textOnPanel, .bold = false},
               {{0.5f, 0.f}, {kHeaderSize.x - 80.f, 80.f}, {0.f, 50.f}});
}

}  // namespace

void buildShopScreen(SceneObject& root) {
  const kit::Palette& p = kit::palette();

  auto& shop = root.add<UIShop>();
  shop.skinSpr = {UIShop::Picture{{}, p.surface}, UIShop::Picture{{}, p.action}, UIShop::Picture{{}, {0.f, 0.f, 0.f, 0.f}}};
  shop.selectedLockedSkin = {{}, p.gold};

  // The sheet holds everything below the preview; its lower corners lie beyond the screen.
  SceneObject& sheet = root.createChild("Sheet");
  auto& sheetRect = sheet.add<engine::ui::Rect>();
  sheetRect.setAnchors({0.f, 0.f}, {1.f, 0.f});
  sheetRect.setOrigin({0.5f, 0.f});
  sheetRect.setInsetLow({0.f, -kit::kRadius.panel});
  sheetRect.setInsetHigh({0.f, kSheetTop});
  kit::addShadow(sheet, kit::kRadius.panel);
  // Opaque: the products standing before the camera would show through.
  addPlainImage(kit::addFill(sheet, "Face"), {p.panel.x, p.panel.y, p.panel.z, 1.f}, kit::kRadius.panel);
  SceneObject& content = sheet.createChild("Content");
  content.add<engine::ui::Rect>().stretch({0.f, kit::kRadius.panel}, Vec2(0.f));

  addPages(content, shop);
  addPageControls(content, shop);
  addBuyRow(content, shop);
  addPurchasing(content, shop);

  addHeader(root);
  kit::TopBar bar = kit::addTopBar(root, "TopBar", {.money = true, .amount = 100, .title = "SHOP", .actionIcon = "home"});
  shop.money = bar.money;
  shop.backHome = bar.action;
  if (bar.coin) shop.coinObj = bar.coin->object();
  addCoins(root, shop);
}

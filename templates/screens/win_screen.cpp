#include "templates/screens/win_screen.h"

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/money_pill.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "ui/coin_flight.h"
#include "ui/ui_win.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kMargin;
using kit::kType;
using kit::Place;

constexpr int kRows = 5;  // the most lines an order has
// Five rows stand between the headline and the reward line on the shortest (16:9) screen.
constexpr Vec2 kRowSize{760.f, 96.f};
constexpr float kRowGap = 12.f;
constexpr float kBadgeSide = 68.f, kMarkSide = 76.f;
constexpr float kNameWidth = 290.f, kCountWidth = 200.f;
constexpr float kCountSize = 60.f;  // "10/10" fits whole: every row's count in one size  // the row's middle, shared
constexpr float kRowsTop = 680.f;   // below the screen's top
constexpr float kTitleY = 470.f;    // the headline's middle, below the top
constexpr Vec2 kOfferSize{680.f, 170.f};
constexpr float kOfferY = 420.f;    // the offer's middle, above the bottom
constexpr float kCoinSide = 110.f;

// The packed box stays in sight through the veil; the content pops in as the screen opens.
void addOpening(SceneObject& root) {
  auto& player = root.add<engine::AnimationPlayer>();
  engine::AnimationState& open = player.addState("Open", 0.36f);
  open.tracks.push_back({"Content", engine::TrackProperty::LocalScale,
                         {{0.f, Vec3(0.8f)}, {0.2f, Vec3(1.04f)}, {0.3f, Vec3(1.f)}}});
  // The headline lands last, with a bounce: the grade is the news.
  open.tracks.push_back({"Content/Head/Title", engine::TrackProperty::LocalScale,
                         {{0.f, Vec3(0.f)}, {0.1f, Vec3(0.f)}, {0.22f, Vec3(1.18f)}, {0.3f, Vec3(0.96f)}, {0.36f, Vec3(1.f)}}});
  player.defaultState = "Open";
  player.unscaledTime = true;
}

// The star burst behind the headline turns slowly for as long as the screen shows.
void addBurst(SceneObject& parent) {
  SceneObject& burst = kit::addBox(parent, "Burst", {{0.5f, 0.5f}, Vec2(760.f), Vec2(0.f)});
  burst.setTag(kit::kBackdropTag);
  auto& image = kit::addImage(burst, kit::palette().gold, 0.f, "burst");
  image.takesPresses = false;
  image.setAlpha(0.6f);
  auto& spin = burst.add<engine::AnimationPlayer>();
  engine::AnimationState& turn = spin.addState("Spin", 12.f, true);
  turn.tracks.push_back({"", engine::TrackProperty::LocalAngles, {{0.f, Vec3(0.f)}, {12.f, Vec3(0.f, 0.f, -360.f)}}});
  spin.defaultState = "Spin";
}

// Row i: its number, the product, "k/q" and the mark, on a white card; the count's parent is the row.
void addRow(SceneObject& parent, UIWin& win, int i) {
  const kit::Palette& p = kit::palette();
  const float top = kRowsTop + float(i) * (kRowSize.y + kRowGap);
  const kit::Panel card = kit::addPanel(parent, "Row" + std::to_string(i + 1), {{0.5f, 1.f}, kRowSize, {0.f, -top}},
                                        kit::cardLook());
  SceneObject& badge = kit::addBox(card.root, "Number", {{0.f, 0.5f}, Vec2(kBadgeSide), {22.f, 0.f}});
  kit::addImage(badge, p.panelLight, kBadgeSide * 0.5f);
  kit::addLabel(badge, "Text", std::to_string(i + 1), {.size = kType.small, .colour = p.textOnPanel});
  // The product's name, set by the screen for the line it grades.
  win.itemName.emplace_back(kit::addText(card.root, "Label", "",
                                         {.size = kType.body, .colour = p.textOnSurface, .hAlign = engine::HAlign::Left},
                                         {{0.f, 0.5f}, {kNameWidth, kRowSize.y}, {126.f, 0.f}}));
  // The count stands between the name and the mark, clear of both.
  engine::ui::Text& count = kit::addText(card.root, "Count", "0/0", {.size = kCountSize, .colour = p.textOnSurface},
                                         {{1.f, 0.5f}, {kCountWidth, kRowSize.y}, {-128.f, 0.f}});
  engine::ui::Image& mark = kit::addImage(kit::addBox(card.root, "Mark", {{1.f, 0.5f}, Vec2(kMarkSide), {-24.f, 0.f}}),
                                          p.surface, 0.f, "tick");
  mark.takesPresses = false;
  win.itemRequire.emplace_back(count);
  win.itemDone.emplace_back(mark);
}

// The video offer: the film and its multiplier on the left, the amount (set by the screen)
// in the middle with its coin; two of them, one shown.
void addOffers(SceneObject& parent, UIWin& win) {
  const kit::Palette& p = kit::palette();
  SceneObject& offer = kit::addBox(parent, "Offer", {{0.5f, 0.f}, kOfferSize, {0.f, kOfferY - kOfferSize.y * 0.5f}});
  for (const int m : {2, 3}) {
    const kit::KitButton button = kit::addButton(offer, "Video" + std::string(m == 2 ? "Double" : "Triple"), Vec2(0.5f),
                                                 Vec2(0.f), {.tone = kit::Tone::Action, .icon = "video", .size = kOfferSize});
    // The film sits at the left end; its multiplier beside it.
    if (button.icon) {
      auto* rect = button.icon->object().get<engine::ui::Rect>();
      rect->setAnchors({0.f, 0.5f}, {0.f, 0.5f});
      rect->setOrigin({0.f, 0.5f});
      rect->setSize(Vec2(104.f));
      rect->setAnchoredPosition({32.f, 0.f});
    }
    kit::addText(button.button.object(), "Multiplier", "x" + std::to_string(m), {.size = kType.title, .colour = p.gold},
                 {{0.f, 0.5f}, {110.f, kOfferSize.y}, {146.f, 0.f}});
    engine::ui::Image& coin =
        kit::addImage(kit::addBox(button.button.object(), "Coin", {{0.5f, 0.5f}, Vec2(84.f), {130.f, 0.f}}), p.surface, 0.f, "coin");
    coin.takesPresses = false;
    win.watchAds.emplace_back(button.button);
  }
  // Over both offers, centred: the amount before the video, the reward paid after it.
  win.rewardMultiplier = kit::addLabel(offer, "Amount", "300", {.size = kType.button, .colour = p.textOnPanel});
}

// The six coins burst from the middle of the reward line; hidden until they fly.
void addCoins(SceneObject& parent, UIWin& win, float y) {
  SceneObject& holder = kit::addBox(parent, "Coins", {{0.5f, 0.f}, Vec2(0.f), {0.f, y}});
  for (int c = 0; c < CoinFlight::kCoins; ++c) {
    SceneObject& coin = kit::addBox(holder, "Coin" + std::to_string(c + 1), {Vec2(0.5f), Vec2(kCoinSide), Vec2(0.f)});
    kit::addImage(coin, kit::palette().surface, 0.f, "coin").takesPresses = false;
    coin.setActive(false);
    win.getCoin.emplace_back(*coin.get<engine::ui::Rect>());
  }
}

}  // namespace

void buildWinScreen(SceneObject& root) {
  const kit::Palette& p = kit::palette();
  auto& win = root.add<UIWin>();
  kit::addVeil(root);
  SceneObject& content = kit::addFill(root, "Content");
  addOpening(root);

  SceneObject& head = kit::addBox(content, "Head", {{0.5f, 1.f}, {1080.f, 0.f}, {0.f, -kTitleY}});
  addBurst(head);
  engine::ui::Text& title = kit::addHeading(head, "Title", "AWESOME", {Vec2(0.5f), {1000.f, 200.f}, Vec2(0.f)},
                                            kit::HeadingSize::Headline);
  title.fontSize = 120.f;
  win.title = title;

  for (int i = 0; i < kRows; ++i) addRow(content, win, i);

  win.reward = kit::addText(content, "Reward", UIWin::kRewardLine + "150", {.size = kType.title, .colour = p.textOnPanel},
                            {{0.5f, 0.f}, {1000.f, 110.f}, {0.f, kOfferY + 140.f}});
  addOffers(content, win);
  win.cont = kit::addButton(content, "Continue", {0.5f, 0.f}, {0.f, kOfferY - 310.f},
                            {.tone = kit::Tone::Plain, .kind = kit::ButtonKind::Secondary, .label = "CONTINUE"})
                 .button;

  const kit::MoneyPill money = kit::addMoneyPill(content, "Money", {{0.f, 1.f}, Vec2(0.f), {kMargin + 24.f, -kMargin}}, 0);
  win.playerCoin = money.amount;
  win.coinObj = money.coin.object();
  win.itemSpr = {"cross", "tick"};
  addCoins(content, win, kOfferY + 195.f);
}

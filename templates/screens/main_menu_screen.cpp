/*
 * Assembles the main menu as a tree of kit objects and wires the pieces into the UIMenu component
 * on the root. That component is added first because the helpers fill its fields as they build the
 * day panel, the order icons and the buttons. The opening animation finds its targets by object
 * name, so the names given while building are part of how the screen works.
 */
#include "templates/screens/main_menu_screen.h"

#include <string>

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/heading.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "templates/ui_kit/top_bar.h"
#include "ui/ui_menu.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kType;

constexpr int kIcons = 4;
constexpr Vec2 kDayPanel{780.f, 320.f};
constexpr float kDayPanelTop = 204.f;  // below the screen's top, under the top bar
// The icon row is measured in units of its own: this many design units each, so that the row's
// arithmetic (an icon 28.197 wide) shows icons a thumb can see.
constexpr float kRowScale = 4.f;
constexpr float kRowPadding = 4.f;  // row units of the dark strip around the icons
constexpr Vec2 kPlay{600.f, 180.f};
constexpr float kBadge = 84.f;

// The holder alone carries the enlarging scale; row, strip and icons inside it are laid out in row
// units. An icon 28.197 wide therefore shows at about 113 design units, while the holder's own
// offset of 22 is still in the panel's units.
void addOrderRow(SceneObject& panel, UIMenu& menu) {
  const float rowWidth = UIMenu::RowWidth(kIcons);
  SceneObject& holder = kit::addBox(panel, "OrderRow",
                                    {{0.5f, 0.f}, {rowWidth + 2.f * kRowPadding, UIMenu::kIconWidth + 2.f * kRowPadding},
                                     {0.f, 22.f}});
  holder.transform().setLocalScale(Vec3(kRowScale, kRowScale, 1.f));
  SceneObject& row = kit::addBox(holder, "Orders", {Vec2(0.5f), {rowWidth, UIMenu::kIconWidth}, Vec2(0.f)});
  // The negative inset makes the strip reach 4 row units past the row on each side. Half of its
  // full height as the corner radius gives it round ends.
  kit::addImage(kit::addFill(row, "Strip", -kRowPadding), engine::Colour(0.f, 0.f, 0.f, 0.22f),
                (UIMenu::kIconWidth + 2.f * kRowPadding) * 0.5f);
  // The menu gets the inner row and not the holder, so whatever it measures there is in row units.
  menu.orderContainer = *row.get<engine::ui::Rect>();
  for (int i = 0; i < kIcons; ++i) {
    // The icon's left edge, counted from the row's left end: one icon and one gap further for each
    // step.
    const float x = float(i) * (UIMenu::kIconWidth + UIMenu::kIconGap);
    SceneObject& icon = kit::addBox(row, "Order" + std::to_string(i + 1), {{0.f, 0.5f}, Vec2(UIMenu::kIconWidth), {x, 0.f}});
    auto& image = kit::addImage(icon, kit::palette().surface, 0.f, "box");
    image.takesPresses = false;
    menu.orders.emplace_back(image);
  }
  // The first entry is the sprite the icons are created with, so the two should change together.
  menu.orderSpr = {"box", "tick"};
}

// Offsets from the top are negative: the panel covers 204 to 524 below the screen's top.
SceneObject& addDayPanel(SceneObject& root, UIMenu& menu) {
  const kit::Panel panel = kit::addPanel(root, "DayPanel", {{0.5f, 1.f}, kDayPanel, {0.f, -kDayPanelTop}}, kit::panelLook());
  menu.level = kit::addHeading(panel.root, "Day", "Day 1", {{0.5f, 1.f}, {kDayPanel.x - 80.f, 124.f}, {0.f, -16.f}},
                               kit::HeadingSize::Headline);
  addOrderRow(panel.root, menu);
  return panel.root;
}

// A red dot with "!" and a white rim on the shop button's corner.
SceneObject& addBadge(SceneObject& button) {
  const kit::Palette& p = kit::palette();
  // Anchored to the button's centre and moved by half its size, the badge is centred on the upper
  // right corner. The size is that of a secondary button, so the shop button has to stay of that
  // kind.
  SceneObject& badge = kit::addBox(button, "Notif", {Vec2(0.5f), Vec2(kBadge), {kit::kButton.secondary.x * 0.5f, kit::kButton.secondary.y * 0.5f}});
  kit::addShadow(badge, kBadge * 0.5f);
  kit::addImage(kit::addFill(badge, "Rim"), p.surface, kBadge * 0.5f).takesPresses = false;
  // With the 7 unit inset the dot's radius is 35 inside a rim of 42, which leaves an even ring of
  // 7.
  kit::addImage(kit::addFill(badge, "Dot", 7.f), p.danger, kBadge * 0.5f - 7.f).takesPresses = false;
  kit::addLabel(badge, "Mark", "!", {.size = kType.body, .colour = p.textOnPanel}, 0.f);
  // Hidden from the start; the menu holds it as notif.
  badge.setActive(false);
  return badge;
}

// Both buttons share one box so that a single animation track moves them together. Play stands
// from 240 to 420 above the bottom, inside the box's 440.
SceneObject& addButtons(SceneObject& root, UIMenu& menu) {
  SceneObject& buttons = kit::addBox(root, "Buttons", {{0.5f, 0.f}, {kit::kDesignSize.x, 440.f}, Vec2(0.f)});
  menu.play = kit::addButton(buttons, "Play", {0.5f, 0.f}, {0.f, 240.f},
                             {.tone = kit::Tone::Action, .label = "PLAY", .icon = "play", .size = kPlay})
                  .button;
  const kit::KitButton shop = kit::addButton(buttons, "Shop", {0.5f, 0.f}, {0.f, 64.f},
                                             {.tone = kit::Tone::Accent, .kind = kit::ButtonKind::Secondary,
                                              .label = "SHOP", .icon = "shop"});
  menu.shop = shop.button;
  menu.notif = addBadge(shop.button.object());
  return buttons;
}

// "Open", each time the menu shows: the panel drops in from the top, the buttons rise.
void addOpen(SceneObject& root) {
  auto& player = root.add<engine::AnimationPlayer>();
  engine::AnimationState& open = player.addState("Open", 0.35f);
  // Scale overshoots to 1.04 at 0.2 s and settles at exactly 1 when the state's 0.35 s are over.
  // Moving the last key means changing the state's length too.
  const std::vector<engine::Keyframe> spring{
      {0.f, Vec3(0.85f, 0.85f, 1.f)}, {0.2f, Vec3(1.04f, 1.04f, 1.f)}, {0.35f, Vec3(1.f)}};
  // The tracks name their targets, so renaming "DayPanel" or "Buttons" where they are built must
  // be repeated here.
  open.tracks.push_back({"DayPanel", engine::TrackProperty::LocalScale, spring});
  open.tracks.push_back({"Buttons", engine::TrackProperty::LocalScale, spring});
  player.defaultState = "Open";
}

}  // namespace

void buildMainMenuScreen(SceneObject& root) {
  auto& menu = root.add<UIMenu>();
  const kit::TopBar bar = kit::addTopBar(root, "TopBar", {.money = true, .actionIcon = "gear"});
  menu.money = bar.money;
  menu.settings = bar.action;
  addDayPanel(root, menu);
  addButtons(root, menu);
  addOpen(root);
}

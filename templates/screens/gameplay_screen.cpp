#include "templates/screens/gameplay_screen.h"

#include <string>

#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "engine/ui/visual.h"
#include "templates/screens/tutorial_screen.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "templates/ui_kit/row_layout.h"
#include "templates/ui_kit/slot_card.h"
#include "templates/ui_kit/top_bar.h"
#include "ui/gameplay_dressing.h"
#include "ui/pause_button.h"
#include "ui/ui_gameplay.h"

namespace {

using engine::SceneObject;
using engine::Vec2;

constexpr int kSlots = 5;   // the most lines an order has
constexpr int kPhases = 3;  // arranging, arranged, packed
constexpr float kBarHeight = 150.f;

// The controller sizes the row in units of its own (slots 87.78 wide, gaps 12); the row is
// drawn larger, so that a slot shows at the kit's size, and each slot's scale undoes it for
// what the slot holds.
constexpr float kRowScale = kit::kSlotSize.x / UIGameplay::kSlotWidth;
constexpr float kCaptionGap = 4.f, kCaptionHeight = 32.f;
constexpr Vec2 kSlotBlock{kit::kSlotSize.x, kit::kSlotSize.y + kCaptionGap + kCaptionHeight};  // card and caption
constexpr float kTrayPadding = 12.f;
constexpr float kBadgeSide = 72.f;
// The slots' top, below the screen's top: the tray stays as short as it can under the bar, so
// that the sign over the shelf shows below it at every screen shape.
constexpr float kRowTop = kBarHeight + kit::kSafeTop + 16.f + kTrayPadding;
constexpr float kMarkSide = 60.f;

constexpr float kStepSide = 40.f, kStepGap = 10.f;
constexpr float kBottomGap = 56.f;  // below Done and Pack

const char* const kFirstTitle = "ORDER 1 - <color=#0AED40>PICK ITEM";

// A round mark over a slot's corner: a white disc with a tick or a cross. A check is drawn
// over a cross, so a line picked right shows its check while the wrong marks are up.
SceneObject& addMark(SceneObject& card, const std::string& name, const char* sprite) {
  const Vec2 corner = kit::kSlotSize * 0.5f - Vec2(10.f);
  SceneObject& mark = kit::addBox(card, name, {Vec2(0.5f), Vec2(kMarkSide), corner});
  kit::addShadow(mark, kMarkSide * 0.5f);
  kit::addImage(kit::addFill(mark, "Disc"), kit::palette().surface, kMarkSide * 0.5f).takesPresses = false;
  kit::addImage(kit::addFill(mark, "Sign", 8.f), kit::palette().surface, 0.f, sprite).takesPresses = false;
  mark.setActive(false);
  return mark;
}

// Slot i of the row: its card (the part punched when the line is done) holds the count, so the
// slot itself is the count's grandparent, as the controller has it.
void addSlot(SceneObject& row, int i, UIGameplay& screen, GameplayDressing& dressing) {
  const kit::Palette& p = kit::palette();
  const std::string n = std::to_string(i + 1);
  SceneObject& slot = kit::addBox(row, "Slot" + n, {Vec2(0.5f), kSlotBlock, Vec2(0.f)});
  slot.transform().setLocalScale({1.f / kRowScale, 1.f / kRowScale, 1.f});

  const kit::SlotCard card = kit::addSlotCard(slot, "Card", {{0.5f, 1.f}, Vec2(0.f), Vec2(0.f)}, p.surface, 1);
  card.mark.object().setActive(false);  // the slot's own marks below say it
  card.swatch.takesPresses = false;

  auto& name = kit::addText(slot, "Name", "", {.size = 28.f, .colour = p.textOnPanel, .bold = false},
                            {{0.5f, 0.f}, {kSlotBlock.x + 2.f * kTrayPadding, kCaptionHeight}, Vec2(0.f)});
  name.vAlign = engine::VAlign::Top;

  screen.itemCount.emplace_back(card.count);
  screen.items.emplace_back(card.root);
  screen.wrongItems.emplace_back(addMark(card.root, "Wrong", "cross"));
  screen.doneItems.emplace_back(addMark(card.root, "Done", "tick"));
  dressing.swatches.emplace_back(card.swatch);
  dressing.names.emplace_back(name);
}

// The row of slots on its tray, in a band of fixed height under the top bar: the controller
// re-anchors the row within the band, so the row keeps its place on every screen shape.
void addSlots(SceneObject& root, UIGameplay& screen, GameplayDressing& dressing) {
  const kit::Palette& p = kit::palette();
  SceneObject& band = kit::addBox(root, "SlotBand", {{0.5f, 1.f}, {kit::kDesignSize.x, kSlotBlock.y}, {0.f, -kRowTop}});
  SceneObject& row = kit::addBox(band, "Row", {Vec2(0.5f), {UIGameplay::kSlotWidth, kSlotBlock.y / kRowScale}, Vec2(0.f)});
  row.transform().setLocalScale({kRowScale, kRowScale, 1.f});
  row.add<kit::RowLayout>();
  screen.itemContent = *row.get<engine::ui::Rect>();

  SceneObject& trayBox = kit::addFill(row, "Tray", -kTrayPadding / kRowScale);
  kit::addImage(trayBox, p.panel, kit::kRadius.panel / kRowScale).takesPresses = false;
  for (int i = 0; i < kSlots; ++i) addSlot(row, i, screen, dressing);

  // While the player picks, a cart badge on the tray's upper left corner: the tray is the list
  // to put in the cart. It rides the tray, whatever its width.
  SceneObject& badge = kit::addBox(trayBox, "PickBadge", {{0.f, 1.f}, Vec2(kBadgeSide / kRowScale), Vec2(-kBadgeSide * 0.6f / kRowScale, kBadgeSide * 0.3f / kRowScale)});
  badge.setTag(kit::kBackdropTag);
  kit::addImage(kit::addFill(badge, "Face"), p.panelLight, kBadgeSide * 0.5f / kRowScale).takesPresses = false;
  kit::addImage(kit::addFill(badge, "Cart", 12.f / kRowScale), p.surface, 0.f, "cart").takesPresses = false;
  screen.pickItem = badge;
}

// The steps of an order, left in the bar: picked, arranged, packed. Each lights up green.
void addSteps(SceneObject& bar, UIGameplay& screen) {
  const kit::Palette& p = kit::palette();
  SceneObject& steps = kit::addBox(bar, "Steps", {{0.f, 0.5f}, {3.f * kStepSide + 2.f * kStepGap, kStepSide}, {kit::kMargin, -kit::kSafeTop * 0.5f}});
  for (int k = 0; k < kPhases; ++k) {
    SceneObject& step = kit::addBox(steps, "Step" + std::to_string(k + 1), {{0.f, 0.5f}, Vec2(kStepSide), {float(k) * (kStepSide + kStepGap), 0.f}});
    kit::addImage(step, p.panelLight, kStepSide * 0.5f).takesPresses = false;
    SceneObject& lit = kit::addFill(step, "Done");
    kit::addImage(lit, p.action, kStepSide * 0.5f).takesPresses = false;
    kit::addImage(kit::addFill(lit, "Tick", 6.f), p.surface, 0.f, "tick").takesPresses = false;
    lit.setActive(false);
    screen.donePhase.emplace_back(lit);
  }
}

// Big and centred at the foot of the screen, where the thumb rests: below the cart's basket in
// the box view, so what is still to be dragged stays in sight above it.
kit::KitButton addBottomButton(SceneObject& root, const char* name, const char* label, const char* icon) {
  kit::KitButton button = kit::addButton(root, name, {0.5f, 0.f}, {0.f, kBottomGap},
                                         {.tone = kit::Tone::Action, .kind = kit::ButtonKind::Primary, .label = label, .icon = icon});
  button.button.object().setActive(false);
  return button;
}

}  // namespace

void buildGameplayScreen(SceneObject& root) {
  UIGameplay& screen = root.add<UIGameplay>();
  GameplayDressing& dressing = root.add<GameplayDressing>();
  dressing.screen = screen;

  const kit::TopBar bar = kit::addTopBar(root, "TopBar", {.title = kFirstTitle, .actionIcon = "pause", .height = kBarHeight});
  screen.level = bar.title;
  bar.action->object().add<PauseButton>().button = bar.action;
  addSteps(bar.bar, screen);
  addSlots(root, screen, dressing);

  // The pick hint points at the first product of the first order; the arrange hint drags from
  // the cart to the box, as the box view shows them.
  const TutorialHint pick = addTutorialHint(
      root, "PickTutorial", {.text = "Tap the products on the list", .handAt = {-330.f, -60.f}, .bubbleAt = {0.f, -460.f}});
  screen.tutorials.emplace_back(pick.root);
  screen.hand = pick.hand;
  const TutorialHint arrange = addTutorialHint(root, "ArrangeTutorial",
                                               {.text = "Drag them into the box",
                                                .handAt = {0.f, -330.f},
                                                .motion = HandMotion::Drag,
                                                .dragBy = {0.f, 600.f},
                                                .bubbleAt = {0.f, 10.f}});
  screen.tutorials.emplace_back(arrange.root);
  pick.root.setActive(false);
  arrange.root.setActive(false);

  screen.done = addBottomButton(root, "Done", "DONE", "tick").button;
  screen.pack = addBottomButton(root, "Pack", "PACK", "box").button;
}

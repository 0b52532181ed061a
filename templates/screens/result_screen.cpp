#include "templates/screens/result_screen.h"

#include <array>
#include <string>

#include "engine/animation/animation_player.h"
#include "engine/scene_object.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "templates/ui_kit/panel.h"
#include "ui/ui_result.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using kit::kType;

constexpr float kPanelHeight = 1140.f;
constexpr float kTitleBand = 220.f;  // two lines of title
constexpr Vec2 kStatSize{780.f, 130.f};
constexpr float kStatGap = 24.f;
constexpr float kButtonsY = 70.f;  // the buttons' bottom, above the panel's bottom
constexpr Vec2 kPairButton{400.f, 160.f};
constexpr float kPairGap = 24.f;

// A white row: its icon, its label and the value (a text the screen fills).
engine::ui::Text& addStat(SceneObject& panel, int i, const char* icon, const char* label) {
  const kit::Palette& p = kit::palette();
  const float top = kTitleBand + 30.f + float(i) * (kStatSize.y + kStatGap);
  const kit::Panel card = kit::addPanel(panel, "Stat" + std::to_string(i + 1), {{0.5f, 1.f}, kStatSize, {0.f, -top}},
                                        kit::cardLook());
  if (icon) {
    auto& image = kit::addImage(kit::addBox(card.root, "Icon", {{0.f, 0.5f}, Vec2(84.f), {28.f, 0.f}}), p.surface, 0.f, icon);
    image.takesPresses = false;
  }
  const engine::HAlign left = engine::HAlign::Left;
  if (label)
    kit::addText(card.root, "Label", label, {.size = kType.body, .colour = p.textOnSurface, .hAlign = left},
                 {{0.f, 0.5f}, {420.f, kStatSize.y}, {136.f, 0.f}});
  // A labelled row shows its value at the right; the earnings line reads whole, centred.
  const kit::Place value = label ? kit::Place{{1.f, 0.5f}, {220.f, kStatSize.y}, {-36.f, 0.f}}
                                 : kit::Place{Vec2(0.5f), {kStatSize.x - 60.f, kStatSize.y}, Vec2(0.f)};
  return kit::addText(card.root, "Value", "0/0",
                      {.size = kType.title, .colour = p.textOnSurface, .hAlign = label ? engine::HAlign::Right : engine::HAlign::Center},
                      value);
}

// A big button in the middle, or one of a pair (x left or right of the middle); each shows its
// icon beside its label.
engine::ui::Button& addChoice(SceneObject& panel, const char* name, kit::Tone tone, const char* label, const char* icon,
                              float x) {
  const bool alone = x == 0.f;
  const kit::ButtonSpec spec{.tone = tone,
                             .kind = alone ? kit::ButtonKind::Primary : kit::ButtonKind::Secondary,
                             .label = label,
                             .icon = icon,
                             .size = alone ? kit::kButton.primary : kPairButton};
  return kit::addButton(panel, name, {0.5f, 0.f}, {x, kButtonsY}, spec).button;
}

}  // namespace

void buildResultScreen(SceneObject& root) {
  auto& result = root.add<UIResult>();
  const kit::Dialog dialog = kit::addDialog(root, "Day", kPanelHeight, "GREAT JOB\nFOR TODAY!");
  SceneObject& panel = dialog.panel.root;
  auto* titleBox = dialog.title.object().get<engine::ui::Rect>();
  titleBox->setSize({kit::kDialogWidth - 2.f * kit::kMargin, kTitleBand});
  dialog.title.wrap = false;  // the lines break where the text says
  result.titleText = dialog.title;

  result.orderComplete = addStat(panel, 0, "box", "ORDERS");
  result.itemMatch = addStat(panel, 1, "tick", "COMPLETE");
  result.itemMiss = addStat(panel, 2, "cross", "MISSED");
  result.totalEarning = addStat(panel, 3, nullptr, nullptr);
  result.totalEarning->colour = kit::palette().textOnSurface;
  // The earnings line reads in the other rows' size, not larger.
  result.totalEarning->fontSize = kType.body;
  result.totalEarning->minFontSize = kType.small;

  const float pairX = (kPairButton.x + kPairGap) * 0.5f;
  result.cont = {addChoice(panel, "ContinueSome", kit::Tone::Action, "CONTINUE", "play", pairX),
                 addChoice(panel, "ContinueAll", kit::Tone::Action, "CONTINUE", "play", 0.f)};
  result.retry = {addChoice(panel, "RetrySome", kit::Tone::Accent, "RETRY", "retry", -pairX),
                  addChoice(panel, "RetryDay", kit::Tone::Accent, "RETRY", "retry", 0.f)};

  // The panel pops in, as dialogs open.
  auto& player = root.add<engine::AnimationPlayer>();
  engine::AnimationState& open = player.addState("Open", 0.25f);
  open.tracks.push_back({"Day/Panel", engine::TrackProperty::LocalScale,
                         {{0.f, Vec3(0.8f)}, {0.17f, Vec3(1.04f)}, {0.25f, Vec3(1.f)}}});
  player.defaultState = "Open";
  player.unscaledTime = true;
}

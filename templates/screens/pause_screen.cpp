/*
 * Builds the pause dialog under the given root and hands its live parts to the UIPause controller
 * added to that root. One list of switches drives the panel's height, the rows and the
 * controller's toggle entries, so the three stay in step. The dialog's motion is attached last,
 * once the panel is filled.
 */
#include "templates/screens/pause_screen.h"

#include <array>

#include "engine/scene_object.h"
#include "templates/screens/setting_rows.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/dialog_motion.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "ui/ui_pause.h"

namespace {

constexpr const auto& kSwitches = UIPause::kSwitches;  // the dialog's order, named once

constexpr float kButtonGap = 56.f;  // between the last row and the buttons
constexpr float kPairGap = 40.f;    // between the two buttons
constexpr engine::Vec2 kPairButton{380.f, 150.f};
constexpr float kCountdownSize = 300.f;

}  // namespace

void buildPauseScreen(engine::SceneObject& root) {
  auto& pause = root.add<UIPause>();
  // The height is summed from the panel's top down, while the buttons stand kit::kMargin above its
  // bottom; what is left between them and the last row is kButtonGap.
  const float height = settingRowsBottom(kSwitches.size()) + kButtonGap + kPairButton.y + kit::kMargin;
  const kit::Dialog dialog = kit::addDialog(root, "Dialog", height, "PAUSED");
  engine::SceneObject& panel = dialog.panel.root;
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    const kit::SwitchRow row = addSettingRow(panel, kSwitches[i], i);
    pause.toggleData.push_back({row.row.name(), row.look.knob, row.look.trackOn, row.toggle});
  }
  // (380 + 40) / 2 = 210: with centres at -210 and 210, each button's inner edge is 20 from the
  // middle, which makes the gap of 40.
  const float offset = (kPairButton.x + kPairGap) * 0.5f;
  pause.home = kit::addButton(panel, "Home", {0.5f, 0.f}, {-offset, kit::kMargin},
                              {.tone = kit::Tone::Danger, .kind = kit::ButtonKind::Secondary, .label = "HOME", .icon = "home", .size = kPairButton})
                   .button;
  pause.resume = kit::addButton(panel, "Resume", {0.5f, 0.f}, {offset, kit::kMargin},
                                {.tone = kit::Tone::Action, .kind = kit::ButtonKind::Secondary, .label = "RESUME", .icon = "play", .size = kPairButton})
                     .button;
  // Hangs from the root, not the panel, so it can show while the panel is hidden.
  pause.countdown = kit::addText(root, "Countdown", "",
                                 {.size = kCountdownSize, .colour = kit::palette().textOnPanel},
                                 {engine::Vec2(0.5f), engine::Vec2(kCountdownSize * 2.f), engine::Vec2(0.f)});
  kit::addDialogMotion(root, dialog, /*keepVeil=*/true);
}

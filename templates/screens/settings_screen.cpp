/*
 * Builds the settings dialog and connects its switches and Accept button to the UISettings
 * controller on the root. The controller's list of switches sets both the panel's height and the
 * order of the rows.
 */
#include "templates/screens/settings_screen.h"

#include <array>

#include "engine/scene_object.h"
#include "templates/screens/setting_rows.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/dialog_motion.h"
#include "templates/ui_kit/metrics.h"
#include "ui/ui_settings.h"

namespace {

constexpr const auto& kSwitches = UISettings::kSwitches;  // the dialog's order, named once

constexpr float kButtonGap = 56.f;  // between the last row and Accept

}  // namespace

void buildSettingsScreen(engine::SceneObject& root) {
  auto& settings = root.add<UISettings>();
  // Accept stands kit::kMargin above the panel's bottom, so its height and that margin are both
  // counted here.
  const float height = settingRowsBottom(kSwitches.size()) + kButtonGap + kit::kButton.primary.y + kit::kMargin;
  const kit::Dialog dialog = kit::addDialog(root, "Dialog", height, "SETTINGS");
  for (size_t i = 0; i < kSwitches.size(); ++i) {
    const kit::SwitchRow row = addSettingRow(dialog.panel.root, kSwitches[i], i);
    // Entries are filled by position and appended in the order of kSwitches, so entry i belongs to
    // switch i.
    settings.toggleData.push_back({row.row.name(), row.look.trackOn, row.look.knobOn, row.toggle});
  }
  settings.accept = kit::addButton(dialog.panel.root, "Accept", {0.5f, 0.f}, {0.f, kit::kMargin},
                                   {.tone = kit::Tone::Action, .label = "ACCEPT", .icon = "tick"})
                        .button;
  kit::addDialogMotion(root, dialog);
}

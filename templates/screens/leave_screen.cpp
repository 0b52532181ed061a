/*
 * Builds a dialog with a title, a note and two buttons, and hands the buttons to the UILeave
 * component on the same root, whose confirm and cancel fields it fills. The dialog's height is
 * worked out first, since the note hangs from the panel's top and the buttons stand on its bottom.
 */
#include "templates/screens/leave_screen.h"

#include "engine/scene_object.h"
#include "templates/ui_kit/button.h"
#include "templates/ui_kit/dialog.h"
#include "templates/ui_kit/dialog_motion.h"
#include "templates/ui_kit/layout.h"
#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"
#include "ui/ui_leave.h"

namespace {

constexpr float kNoteHeight = 100.f;
constexpr float kPairGap = 40.f;  // between the two buttons

}  // namespace

void buildLeaveScreen(engine::SceneObject& root) {
  auto& leave = root.add<UILeave>();
  const engine::Vec2 button = kit::kButton.secondary;
  // One margin lies below the buttons, the other between them and the note.
  const float height = kit::kDialogTitleHeight + kNoteHeight + button.y + 2.f * kit::kMargin;
  const kit::Dialog dialog = kit::addDialog(root, "Dialog", height, "Leave the game?");
  engine::SceneObject& panel = dialog.panel.root;
  kit::addText(panel, "Note", "Your progress is saved.",
               {.size = kit::kType.body, .colour = kit::palette().textOnPanel, .bold = false},
               {{0.5f, 1.f}, {kit::kDialogWidth - 2.f * kit::kMargin, kNoteHeight}, {0.f, -kit::kDialogTitleHeight}});
  // Half a button plus half the gap: buttons 300 wide sit at -170 and 170, which leaves 40 between
  // them.
  const float offset = (button.x + kPairGap) * 0.5f;
  leave.confirm = kit::addButton(panel, "Confirm", {0.5f, 0.f}, {-offset, kit::kMargin},
                                 {.tone = kit::Tone::Danger, .kind = kit::ButtonKind::Secondary, .label = "LEAVE"})
                      .button;
  leave.cancel = kit::addButton(panel, "Cancel", {0.5f, 0.f}, {offset, kit::kMargin},
                                {.tone = kit::Tone::Action, .kind = kit::ButtonKind::Secondary, .label = "CANCEL"})
                     .button;
  kit::addDialogMotion(root, dialog);
}

#include "templates/screens/setting_rows.h"

#include "templates/ui_kit/dialog.h"

namespace {

struct RowLook {
  const char* name;
  const char* icon;
  const char* label;
};

// By Setting.
constexpr RowLook kRows[] = {
    {"Sound", "sound", "SOUND"},
    {"Music", "music", "MUSIC"},
    {"Vibration", "vibrate", "VIBRATION"},
};

constexpr float kFirstRowGap = 6.f;  // between the title's band and the first row
constexpr float kRowGap = 20.f;  // rows a thumb high, the dialog no taller than before

float rowTop(size_t index) { return kit::kDialogTitleHeight + kFirstRowGap + float(index) * (kit::kSwitchRowHeight + kRowGap); }

}  // namespace

kit::SwitchRow addSettingRow(engine::SceneObject& panel, Setting setting, size_t index) {
  // Setting picks the look and index the place: Music is kRows[2] even when shown second. Keep
  // kRows in the enum's order.
  const RowLook& look = kRows[static_cast<size_t>(setting)];
  return kit::addSwitchRow(panel, look.name, look.icon, look.label, rowTop(index), true);
}

// Zero is handled apart because rows - 1 would wrap around in size_t.
float settingRowsBottom(size_t rows) { return rows == 0 ? rowTop(0) : rowTop(rows - 1) + kit::kSwitchRowHeight; }

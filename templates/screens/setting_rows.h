#pragma once
// The switch rows the settings and pause dialogs share: one look per setting, stacked under
// the dialog's title. Every row starts switched on, as the audio and the vibration start.
#include <cstddef>

#include "core/settings_store.h"
#include "templates/ui_kit/switch_row.h"

// The row of `setting` as the `index`-th (from 0) row of the dialog's panel.
kit::SwitchRow addSettingRow(engine::SceneObject& panel, Setting setting, size_t index);

// From the panel's top to the lower edge of `rows` rows.
float settingRowsBottom(size_t rows);

#pragma once
// A dialog: the veil over the whole screen and a centred panel with a title at its top;
// put the rows and buttons under `panel.root`.
#include <string>

#include "engine/ui/visual.h"
#include "templates/ui_kit/panel.h"

namespace kit {

struct Dialog {
  engine::SceneObject& root;  // the veil's object: enable or disable it to show the dialog
  engine::ui::Image& veil;
  Panel panel;
  engine::ui::Text& title;
};

inline constexpr float kDialogWidth = 900.f;
inline constexpr float kDialogTitleHeight = 180.f;  // the band at the top that holds the title

Dialog addDialog(engine::SceneObject& parent, const std::string& name, float height, std::string title);

}  // namespace kit

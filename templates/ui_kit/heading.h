#pragma once
// Headlines and titles: bold white type on blue, wrapped to their box.
#include <string>

#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

enum class HeadingSize : uint8_t { Headline, Title };

engine::ui::Text& addHeading(engine::SceneObject& parent, const std::string& name, std::string text, const Place& place,
                             HeadingSize size = HeadingSize::Title);

}  // namespace kit

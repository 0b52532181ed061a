/*
 * Picks the type size, 96 for Headline and 72 otherwise, and leaves the rest to addText, whose
 * default style makes the heading bold and centred.
 */
#include "templates/ui_kit/heading.h"

#include "templates/ui_kit/metrics.h"
#include "templates/ui_kit/palette.h"

namespace kit {

engine::ui::Text& addHeading(engine::SceneObject& parent, const std::string& name, std::string text, const Place& place,
                             HeadingSize size) {
  const float points = size == HeadingSize::Headline ? kType.headline : kType.title;
  return addText(parent, name, std::move(text), {.size = points, .colour = palette().textOnPanel, .wrap = true}, place);
}

}  // namespace kit

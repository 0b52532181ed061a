#include "engine/ui/visual.h"

#include "engine/render/rich_text.h"

namespace engine::ui {

std::string Text::plainText() const { return richText ? stripRichText(text) : text; }

}  // namespace engine::ui

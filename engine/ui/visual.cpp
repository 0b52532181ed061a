/*
 * Strips markup for readers and numbers texts from one shared atomic counter, starting at 1.
 */
#include "engine/ui/visual.h"

#include <atomic>

#include "engine/render/rich_text.h"

namespace engine::ui {

std::string Text::plainText() const { return richText ? stripRichText(text) : text; }

std::uint64_t Text::Key::next() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace engine::ui

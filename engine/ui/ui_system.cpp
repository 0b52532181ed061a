/*
 * Keeps a list of canvases without duplicates and refreshes them in the order they were added.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace engine::ui {

void UiSystem::refreshCanvases() {
  // An index stays valid if refresh() adds a canvas and the vector grows.
  for (size_t i = 0; i < canvases_.size(); ++i)
    if (Canvas* c = canvases_[i].get()) c->refresh();
}

void UiSystem::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
    canvases_.emplace_back(canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

}  // namespace engine::ui

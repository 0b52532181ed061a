#pragma once
// Page dots: a row of small white dots on a dark pill under pages that slide, the current
// one larger and gold.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ui/visual.h"
#include "templates/ui_kit/layout.h"

namespace kit {

class PageDots final : public engine::Cloneable<PageDots> {
 public:
  std::vector<engine::Ref<engine::ui::Image>> dots;

  int current() const { return current_; }
  // Out of range is clamped to the nearest page.
  void setCurrent(int page);
  void visitRefs(engine::RefVisitor& visit) override { visit(dots); }

 private:
  int current_ = 0;
};

// `place.size` is ignored: the row is as wide as its dots.
PageDots& addPageDots(engine::SceneObject& parent, const std::string& name, Place place, int count, int current = 0);

}  // namespace kit

/*
 * Shows which page is current as a row of dots on a pill. addPageDots sizes the pill, creates
 * equal dots and hands refs to them to a PageDots component; setCurrent then gives the current dot
 * its colour and larger size, and can be called again on each page change.
 */
#include "templates/ui_kit/page_dots.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/ui/rect.h"
#include "templates/ui_kit/palette.h"

namespace kit {

using engine::Vec2;

namespace {
constexpr float kDot = 24.f, kCurrentDot = 40.f, kGap = 28.f;
constexpr float kPadding = 24.f;  // the dots sit on a dark pill, so they read over any background
}  // namespace

void PageDots::setCurrent(int page) {
  if (dots.empty()) return;
  // Pages outside the range go to the nearest end: with 3 dots, 7 becomes 2 and -1 becomes 0.
  current_ = std::clamp(page, 0, int(dots.size()) - 1);
  const Palette& p = palette();
  for (size_t i = 0; i < dots.size(); ++i) {
    engine::ui::Image* dot = dots[i].get();
    if (!dot) continue;
    const bool here = int(i) == current_;
    dot->colour = here ? p.gold : p.surface;
    if (auto* r = dot->object().get<engine::ui::Rect>()) r->setSize(Vec2(here ? kCurrentDot : kDot));
  }
}

PageDots& addPageDots(engine::SceneObject& parent, const std::string& name, Place place, int count, int current) {
  const int n = std::max(count, 1);
  // Three dots take 3 × 52 - 28 = 128, plus 16 for the larger current one and 48 of padding: 192
  // wide, 64 high. Neighbours stay 52 apart, at -52, 0 and 52.
  place.size = Vec2(float(n) * (kDot + kGap) - kGap + (kCurrentDot - kDot), kCurrentDot) + Vec2(2.f * kPadding, kPadding);
  engine::SceneObject& row = addBox(parent, name, place);
  addImage(row, palette().panel, place.size.y * 0.5f).takesPresses = false;
  auto& pageDots = row.add<PageDots>();
  const float step = kDot + kGap, first = -(float(n) - 1.f) * step * 0.5f;
  for (int i = 0; i < n; ++i) {
    engine::SceneObject& dot = addBox(row, "Dot" + std::to_string(i + 1), {Vec2(0.5f), Vec2(kDot), {first + step * float(i), 0.f}});
    auto& image = addImage(dot, palette().surface, kCurrentDot * 0.5f);
    image.takesPresses = false;
    pageDots.dots.emplace_back(image);
  }
  // Must follow the loop, as setCurrent does nothing while there are no dots.
  pageDots.setCurrent(current);
  return pageDots;
}

}  // namespace kit

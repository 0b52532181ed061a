#pragma once
// Turns the shop's pages with a finger: a press that starts on the pages (a card or the space
// between them) and travels sideways far enough turns the page, to the left for the next one,
// to the right for the previous one. Distances are in the units of the object this sits on
// (the pages' own units), so the gesture is the same on every screen size.
//
// Once a press has travelled that far, the card it started on no longer takes it: a swipe
// never chooses a skin on the way.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

class UIShop;

class PageSwipe final : public engine::Cloneable<PageSwipe> {
 public:
  engine::Ref<UIShop> shop;
  float minDistance = 60.f;  // sideways travel that makes a swipe: about a tenth of a page
  float steepest = 0.6f;     // at most this much up or down per unit sideways

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(shop); }

 private:
  // Whether the travel from the press to `at` (screen pixels) makes a swipe; its direction.
  bool IsSwipe(engine::Vec2 at, float* dx) const;
  bool StartsHere(engine::Vec2 at) const;

  bool tracking_ = false;
  engine::Vec2 start_{0.f};
};

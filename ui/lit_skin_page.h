#pragma once
// Keeps the skin the shop's roulette lights in sight: while a roulette runs, the pages turn
// (as a swipe turns them, one page at a time) to the page that holds the lit skin.
#include "engine/component.h"
#include "engine/object.h"

class UIShop;

class LitSkinPage final : public engine::Cloneable<LitSkinPage> {
 public:
  engine::Ref<UIShop> shop;

  void onFrame() override;
  void visitRefs(engine::RefVisitor& visit) override { visit(shop); }

  // The page (0 onwards) whose container holds skin `skinID`'s card, or -1.
  static int PageOf(const UIShop& shop, int skinID);
};

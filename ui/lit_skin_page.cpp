/*
 * Finds the page above the roulette's candidate card in the scene tree and turns at most one page
 * towards it per frame.
 */
#include "ui/lit_skin_page.h"

#include "ui/ui_shop.h"

int LitSkinPage::PageOf(const UIShop& shop, int skinID) {
  if (skinID < 0 || size_t(skinID) >= shop.skin.size() || !shop.skin[size_t(skinID)]) return -1;
  for (size_t p = 0; p < shop.containerSkin.size(); ++p) {
    if (!shop.containerSkin[p]) continue;
    const engine::SceneObject* page = &shop.containerSkin[p]->object();
    // The card may sit at any depth below its page, so the climb tries each ancestor.
    for (const engine::SceneObject* o = shop.skin[size_t(skinID)].get(); o; o = o->parent())
      if (o == page) return int(p);
  }
  return -1;
}

void LitSkinPage::onFrame() {
  if (!shop || !shop->Rolling() || !shop->CanClick()) return;
  const int lit = PageOf(*shop, shop->Candidate());
  if (lit < 0 || lit == shop->Page()) return;
  if (lit > shop->Page())
    shop->Next(true);
  else
    shop->Prev(true);
}

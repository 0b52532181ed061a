/*
 * Keeps the slots' pictures and captions matched to the order in play by polling. onFrame compares
 * a snapshot of day, order index and line count with shown_ and calls Refresh only when they
 * differ, then sets the Done button from the screen's phase on every frame.
 */
#include "ui/gameplay_dressing.h"

#include "engine/engine.h"
#include "engine/render/rich_text.h"
#include "gameplay/game_manager.h"
#include "templates/products/product_picture.h"
#include "ui/screen_helpers.h"

namespace {

constexpr int kArranging = 1;
const engine::Colour kUnknown{0.8f, 0.82f, 0.86f, 1.f};  // a product the catalogue lacks

}  // namespace

GameplayDressing::Shown GameplayDressing::InPlay() {
  engine::Ref<GameManager> game = GameManager::Instance();
  // With no game this gives the defaults -1, -1 and 0, which shown_ also starts with, so nothing
  // is drawn.
  if (!game) return {};
  const OrderInPlay& order = game->Order();
  return {order.day(), order.index(), order.lines().size()};
}

void GameplayDressing::Refresh() {
  const std::span<const ItemData> lines = screens::CurrentLines();
  // Stored here so that a direct call to Refresh also counts as shown.
  shown_ = InPlay();
  for (size_t i = 0; i < lines.size(); ++i) {
    const Product* product = captions_.Find(lines[i].itemID);
    // A known product shows its picture; one the catalogue lacks, a plain swatch.
    if (engine::ui::Image* swatch = screens::At(swatches, i)) {
      swatch->sprite = product ? productPictureSprite(lines[i].itemID) : std::string();
      swatch->colour = product ? engine::Colour(1.f) : kUnknown;
    }
    screens::SetText(screens::At(names, i), captions_.Caption(lines[i].itemID));
  }
}

void GameplayDressing::onFrame() {
  if (InPlay() != shown_) Refresh();
  if (screen && screen->done) screens::SetActive(screen->done.get(), screen->CurrentPhase() == kArranging);
}

void GameplayDressing::visitRefs(engine::RefVisitor& visit) {
  visit(screen);
  visit(swatches);
  visit(names);
}

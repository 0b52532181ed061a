/*
 * Fills the order board and starts the order it shows. UIManager calls EnableUI before the board
 * comes up; it places the cards and has FillCard write each present order's lines, with looks
 * found by Product. Next sets the game up for play before it hands over to the transition that
 * leads to INGAME.
 */
#include "ui/ui_order.h"

#include <string>

#include "data/stage_data.h"
#include "gameplay/game_manager.h"
#include "services/ads_manager.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

using screens::At;

void UIOrder::onBegin() {
  engine::Ref<UIOrder> self(this);
  if (next) next->onClick.add([self] { if (self) self->Next(); });
}

void UIOrder::EnableUI() {
  page = 0;
  maxPage = 0;
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  for (size_t k = 0; k < orderContainer.size(); ++k)
    if (engine::ui::Rect* card = At(orderContainer, k)) {
      // LastOrder is a zero-based index here: at 1 the second card sits at x 0 and the others at
      // 700. Each card keeps its own y.
      const bool current = int(k) == game->LastOrder();
      card->setAnchoredPosition({current ? kInView : kOutOfView, card->anchoredPosition().y});
    }
  // FillCard only switches lines on, so without this a shorter order would keep lines of the one
  // before.
  for (const OrderDetail& detail : orderDetails) screens::SetAll(detail.order, false);
  for (int k = 0; k < kOrdersPerDay; ++k) {
    if (!screens::OrderPresent(k)) continue;
    FillCard(size_t(k), k);
    ++maxPage;
  }
  game->SpawnOrderItems();
}

void UIOrder::FillCard(size_t card, int order) {
  if (card >= orderDetails.size()) return;
  const OrderDetail& detail = orderDetails[card];
  const std::span<const ItemData> lines = screens::OrderLines(order);
  for (size_t i = 0; i < lines.size(); ++i) {
    engine::SceneObject* line = At(detail.order, i);
    screens::SetActive(line, true);
    screens::SetText(At(detail.require, i), "x" + std::to_string(lines[i].quantity));
    // Product gives nullptr for an unlisted id; the id is passed along as well.
    if (OrderLine* look = line ? line->get<OrderLine>() : nullptr) look->Show(Product(lines[i].itemID), lines[i].itemID);
  }
}

void UIOrder::Next() {
  screens::PressFeedback();
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  game->SpawnOrderItems();
  const std::span<const ItemData> lines = game->Order().lines();
  // An order without lines falls back to camera 0.
  const int32_t camID = lines.empty() ? 0 : lines.front().camID;
  // Orders are sent counted from 1, so index 0 goes out as "1"; widening before the addition keeps
  // the largest index from overflowing.
  if (engine::Ref<AdsManager> ads = AdsManager::Instance())
    ads->SendAnalytics("level_start", {{"level", std::to_string(game->CurrLevel())},
                                       {"order", std::to_string(int64_t{game->LastOrder()} + 1)}});
  game->IsGameplay(true);
  game->NextPos(camID, true);
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartTransition(UISTATE::INGAME);
}

const ProductTag* UIOrder::Product(int32_t itemID) const {
  // With duplicate ids the first entry wins. The pointer leads into `products` and holds only
  // while that vector is unchanged.
  for (const ProductTag& tag : products)
    if (tag.itemID == itemID) return &tag;
  return nullptr;
}

void UIOrder::visitRefs(engine::RefVisitor& visit) {
  visit(orderContainer);
  for (OrderDetail& detail : orderDetails) {
    visit(detail.require);
    visit(detail.order);
  }
  visit(next);
}

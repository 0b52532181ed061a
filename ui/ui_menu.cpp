/*
 * Fills the main menu from the game manager and turns its buttons into state switches. UIManager
 * calls EnableUI just before it shows the menu, and ShowIcons then fits the order icons to the
 * day. The buttons are wired in onBegin and end in Switch, which asks for the new state without a
 * delay.
 */
#include "ui/ui_menu.h"

#include <algorithm>
#include <string>

#include "data/stage_data.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules.h"
#include "ui/screen_helpers.h"
#include "ui/ui_gameplay.h"
#include "ui/ui_manager.h"

namespace {

using screens::At;

enum Sprite : size_t { kOpen = 0, kFinished = 1 };

void Switch(UISTATE state) {
  screens::PressFeedback();
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->UIState(state, 0);
}

}  // namespace

void UIMenu::onBegin() {
  anim = object().get<engine::AnimationPlayer>();
  engine::Ref<UIMenu> self(this);
  if (settings) settings->onClick.add([self] { if (self) self->Setting(); });
  if (play) play->onClick.add([self] { if (self) self->Play(); });
  if (shop) shop->onClick.add([self] { if (self) self->Shop(); });
}

void UIMenu::EnableUI() {
  // The camera staging counts the order's lines from here when the next order starts.
  if (engine::Ref<UIManager> ui = UIManager::Instance(); ui && ui->uiGameplay) ui->uiGameplay->tempCount = 0;
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  screens::SetText(money, std::to_string(game->Money()));
  screens::SetText(level, "Day " + std::to_string(game->CurrLevel()));
  ShowIcons(game->LastOrder());
  // Money equal to the price is enough. With kSkinsToBuy skins owned the badge stays off, however
  // much money there is.
  const bool affordable = game->Money() >= rules::NextSkinPrice(game->TotalSkin());
  screens::SetActive(notif, affordable && game->TotalSkin() < kSkinsToBuy);
}

// With orders 0 to 2 present and `done` 1, three icons show, the first finished, and the row is 3
// * 28.197 + 2 * 15 = 114.591 wide.
void UIMenu::ShowIcons(int done) {
  const std::string open = kOpen < orderSpr.size() ? orderSpr[kOpen] : std::string();
  const std::string finished = kFinished < orderSpr.size() ? orderSpr[kFinished] : open;
  // The day's last present order sets how many icons show; none present still sizes one.
  int shown = 0;
  // Counts down from the last slot, so an absent order before a present one still keeps its icon.
  for (int k = kOrdersPerDay; k > 0 && shown == 0; --k)
    if (screens::OrderPresent(k - 1)) shown = k;
  for (size_t i = 0; i < orders.size(); ++i) {
    engine::ui::Image* icon = At(orders, i);
    if (!icon) continue;
    icon->sprite = int(i) < done ? finished : open;
    screens::SetActive(icon, int(i) < shown);
  }
  // At least one icon is measured, because RowWidth(0) would give -15.
  if (orderContainer) screens::FitWidth(*orderContainer, RowWidth(std::max(shown, 1)));
}

void UIMenu::Play() { Switch(UISTATE::ORDER); }
void UIMenu::Setting() { Switch(UISTATE::SETTINGS); }
void UIMenu::Shop() { Switch(UISTATE::SHOP); }

void UIMenu::visitRefs(engine::RefVisitor& visit) {
  visit(money);
  visit(level);
  visit(settings);
  visit(play);
  visit(shop);
  visit(orders);
  visit(orderContainer);
  visit(notif);
  visit(anim);
}

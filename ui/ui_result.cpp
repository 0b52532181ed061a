/*
 * Sums up the finished day and turns the player's button press into an answer for the game
 * manager. onBegin wires both button lists; each showing then starts with EnableUI, which reads
 * the day's counters, fills the texts, picks the buttons and hands the outcome to the game.
 * Continue and Retry share left_, so whichever is pressed first answers and starts the transition.
 */
#include "ui/ui_result.h"

#include <string>

#include "gameplay/game_manager.h"
#include "gameplay/rules.h"
#include "ui/screen_helpers.h"
#include "ui/ui_manager.h"

namespace {

using screens::At;
using screens::SetActive;
using screens::SetText;

std::string OutOf(int64_t part, int64_t whole) { return std::to_string(part) + "/" + std::to_string(whole); }

}  // namespace

void UIResult::onBegin() {
  engine::Ref<UIResult> self(this);
  for (const engine::Ref<engine::ui::Button>& button : cont)
    if (button) button->onClick.add([self] { if (self) self->Continue(); });
  for (const engine::Ref<engine::ui::Button>& button : retry)
    if (button) button->onClick.add([self] { if (self) self->Retry(); });
}

void UIResult::EnableUI() {
  // A new showing takes a press again; the flag is still set from the last one.
  left_ = false;
  engine::Ref<GameManager> game = GameManager::Instance();
  if (!game) return;
  const int64_t lines = game->TotalAllItem(), matched = game->ItemMatch(), orders = game->LastOrder();
  // For 10 lines with 7 matched the screen reads 7/10 matched and 3/10 missed.
  const int64_t missed = lines - matched;

  SetText(titleText, matched == lines ? "GREAT JOB\nFOR TODAY!" : "LETS WORK HARDER\nFOR THE NEXT DAY");
  SetText(orderComplete, OutOf(orders, orders));
  SetText(itemMatch, OutOf(matched, lines));
  SetText(itemMiss, OutOf(missed, lines));
  SetText(totalEarning, "EARNINGS: <sprite=22> " + std::to_string(game->TotalEarning()));

  const rules::DayEnd end = rules::DayEndOf(lines, matched);
  SetActive(At(cont, 0), end == rules::DayEnd::Mixed);
  SetActive(At(cont, 1), end == rules::DayEnd::Perfect);
  SetActive(At(retry, 0), end == rules::DayEnd::Mixed);
  SetActive(At(retry, 1), end == rules::DayEnd::Failed);

  // Comes last because showing the result settles the day: the counters read above are cleared
  // then.
  game->ShowDayResult(rules::OffersContinue(end));
}

void UIResult::Continue() {
  if (left_) return;
  left_ = true;
  screens::PressFeedback();
  if (engine::Ref<GameManager> game = GameManager::Instance()) game->AnswerDayResult(true);
  Leave();
}

void UIResult::Retry() {
  if (left_) return;
  left_ = true;
  screens::PressFeedback();
  if (engine::Ref<GameManager> game = GameManager::Instance()) game->AnswerDayResult(false);
  Leave();
}

void UIResult::Leave() {
  if (engine::Ref<UIManager> ui = UIManager::Instance()) ui->StartTransition(0, true);
}

void UIResult::visitRefs(engine::RefVisitor& visit) {
  visit(cont);
  visit(retry);
  visit(titleText);
  visit(orderComplete);
  visit(itemMatch);
  visit(itemMiss);
  visit(totalEarning);
}

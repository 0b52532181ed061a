/*
 * Drives days of play in two alternating halves. next() waits for the boot, then creates the
 * player and hands out its commands; answered() takes a fresh snapshot after each command, feeds
 * it to the invariants and compares it with the previous one to notice the win screen opening and
 * closing. An order's record is opened on the first change and printed on the second. The figures
 * and the summary read the same player and ledger at the end.
 */
#include "autoplay/autoplay_run.h"

#include <cstdio>

#include "data/stage_manager.h"
#include "engine/engine.h"
#include "gameplay/game_manager.h"
#include "gameplay/rules.h"
#include "core/pre_loader.h"
#include "engine/ui/visual.h"
#include "ui/ui_manager.h"
#include "ui/ui_win.h"

AutoplayRun::AutoplayRun(AutoplaySettings settings) : settings_(settings), random_(settings.seed) {}

std::optional<std::string> AutoplayRun::next() {
  if (!player_) {
    engine::Ref<UIManager> ui = UIManager::Instance();
    engine::Ref<StageManager> stage = StageManager::Instance();
    // Tested before the wait below, which would otherwise be asked for again and again after a
    // failed boot.
    if (ui && ui->BootFailed()) return std::nullopt;
    if (!ui || !ui->BootDone() || !stage) {
      ++linesBeforePlayer_;
      return "wait 0.25";
    }
    // These closures capture this, so the run must stay at its address once the player exists.
    // They share one generator, so the order of the draws matters for a given seed; a chance of 0
    // uses up no number.
    OrderPlayer::Choices choices;
    choices.wrongPick = [this] { return draw(settings_.mistakes); };
    choices.afterDay = [this] { return draw(settings_.mistakes) ? OrderPlayer::AfterDay::Retry : OrderPlayer::AfterDay::Continue; };
    choices.takeVideo = [this] { return draw(settings_.videos); };
    choices.visitShop = [] { return true; };
    choices.freeCoinsVideo = [this] { return draw(settings_.videos); };
    // A setting of 0 takes one day per entry of orderData, which is why the player cannot be made
    // before the stage manager exists.
    const int days = settings_.days > 0 ? settings_.days : int(stage->data.orderData.size());
    player_.emplace(OrderPlayer::Plan{.days = days, .choices = std::move(choices)});
  }
  return player_->next();
}

std::string AutoplayRun::says(int line) const { return player_ ? player_->says(line - linesBeforePlayer_) : std::string(); }

std::string AutoplayRun::failure() const { return player_ ? player_->failure() : std::string(); }

void AutoplayRun::answered(engine::Engine& engine, const nlohmann::ordered_json& answer) {
  // An answer without an "ok" field counts as a success.
  if (!answer.value("ok", true)) ++failedCommands_;
  const PlaySnapshot now = readPlay(engine);
  const std::vector<OrderPlayer::Move> moves = player_ ? player_->takeMoves() : std::vector<OrderPlayer::Move>{};
  for (const OrderPlayer::Move& move : moves)
    if (move.kind == OrderPlayer::Move::Kind::DayContinue || move.kind == OrderPlayer::Move::Kind::DayRetry)
      ++seen_[move.kind == OrderPlayer::Move::Kind::DayRetry ? "Retry" : "Continue"];
  // Only step() can create or advance the ledger, so it comes before the ledger is read below.
  invariants_.step(now, moves);
  const bool wasWin = last_ && last_->state == UISTATE::WIN;
  if (now.state == UISTATE::WIN && !wasWin && now.booted) {
    const MoneyLedger* ledger = invariants_.ledger();
    // The order being paid: LastOrder counts it up a second after the screen shows.
    shown_ = OrderShown{now.currLevel, now.lastOrder + 1, now.orderLines, 0, ledger ? ledger->paid() : 0};
  }
  // The reward (50, and 50 a complete line) tells the complete lines, until LastOrder moves on.
  if (shown_ && now.state == UISTATE::WIN) shown_->complete = int32_t((now.tempMoney - rules::kBaseReward) / rules::kLineReward);
  // The order is reported on leaving the screen, so that what was paid while it was open is
  // counted.
  if (wasWin && now.state != UISTATE::WIN) {
    if (engine::Ref<UIManager> ui = UIManager::Instance())
      if (UIWin* win = PreLoader::Get<UIWin>(ui->win.get()).get(); win && win->title) ++seen_[win->title->text];
    reportOrder(now);
  }
  // Stored last, because the tests above need the previous snapshot to see a change of state.
  last_ = now;
}

void AutoplayRun::reportOrder(const PlaySnapshot& now) {
  if (!shown_ || !report) return;
  const MoneyLedger* ledger = invariants_.ledger();
  // If the ledger stood at 200 when the screen opened and at 350 now, the reward is 150; without a
  // ledger it prints as 0.
  const int64_t reward = ledger ? ledger->paid() - shown_->paidBefore : 0;
  char line[160];
  std::snprintf(line, sizeof line, "day %3d  order %d  lines %d/%d  reward %5lld  money %7lld", int(shown_->day),
                int(shown_->order), int(shown_->complete), int(shown_->lines), static_cast<long long>(reward),
                static_cast<long long>(now.money + now.pendingReward));
  report(line);
  shown_.reset();
}

AutoplayRun::Figures AutoplayRun::figures(engine::Engine& engine) const {
  // A source that does not exist yet leaves its figures at zero.
  Figures f;
  if (player_) f.days = player_->daysPlayed(), f.orders = player_->ordersPlayed();
  if (engine::Ref<GameManager> game = GameManager::Instance()) f.money = game->Money();
  if (const MoneyLedger* ledger = invariants_.ledger()) f.purchases = ledger->purchases(), f.videos = ledger->videos();
  f.frames = engine.time().frameNumber;
  f.gameSeconds = engine.time().gameTime;
  f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  return f;
}

std::string AutoplayRun::summary(engine::Engine& engine) const {
  const Figures f = figures(engine);
  char text[512];
  std::snprintf(text, sizeof text,
                "Played %d days, %d orders: %lld coins, %d skins bought, %d videos watched; %llu frames, %.0f s of game "
                "time in %.1f s.\n",
                f.days, f.orders, static_cast<long long>(f.money), f.purchases, f.videos,
                static_cast<unsigned long long>(f.frames), f.gameSeconds, f.wallSeconds);
  std::string out = text;
  if (!failure().empty()) out += "The player stopped: " + failure() + ".\n";
  if (failedCommands_ > 0) out += std::to_string(failedCommands_) + " driver commands failed.\n";
  if (broken().empty()) {
    out += "Every invariant held.\n";
  } else {
    out += std::to_string(broken().size()) + " invariants broke:\n";
    for (const std::string& what : broken()) out += "  " + what + "\n";
  }
  return out;
}

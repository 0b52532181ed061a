/*
 * Compares each snapshot with the one before it and adds a sentence to `broken` for every rule on
 * the day counters that the change breaks. The moves are counted first, so a Continue pressed in
 * the same step can already account for a new CurrLevel. The last snapshot and the Continues not
 * yet matched carry over between calls, so snapshots must come in the order of play.
 */
#include "autoplay/progress_rules.h"

namespace {

std::string N(int64_t n) { return std::to_string(n); }

// Between two loads of the level, while the screens show play or its menus.
bool Settled(const PlaySnapshot& s) {
  return !s.blockerUp && (s.state == UISTATE::MENU || s.state == UISTATE::ORDER || s.state == UISTATE::INGAME);
}

}  // namespace

void ProgressRules::step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves,
                         std::vector<std::string>& broken) {
  for (const OrderPlayer::Move& move : moves) continues_ += move.kind == OrderPlayer::Move::Kind::DayContinue;
  const PlaySnapshot& was = last_;

  if (now.lastOrder < 0 || now.lastOrder > 4) broken.push_back("LastOrder is " + N(now.lastOrder) + ", outside 0 to 4");
  // In a day of 3 orders LastOrder goes 0, 1, 2, 3, each step with TutorCount up by one, then back
  // to 0 on the result screen. A result reached from 2 is reported, because 2 is not dayOrders.
  if (now.lastOrder != was.lastOrder) {
    const bool counted = now.lastOrder == was.lastOrder + 1 && now.tutorCount == was.tutorCount + 1;
    const bool dayDone = now.lastOrder == 0 && now.state == UISTATE::RESULT;
    if (!counted && !dayDone)
      broken.push_back("LastOrder went from " + N(was.lastOrder) + " to " + N(now.lastOrder) +
                       " without an order won or the day's result");
    if (dayDone && was.lastOrder != now.dayOrders)
      broken.push_back("the day's result came after " + N(was.lastOrder) + " of the day's " + N(now.dayOrders) + " orders");
  }
  if (now.tutorCount == was.tutorCount + 1 && now.lastOrder != was.lastOrder + 1)
    broken.push_back("an order was won but LastOrder stayed at " + N(now.lastOrder));
  if (now.state == UISTATE::RESULT && was.state != UISTATE::RESULT && now.lastOrder != 0)
    broken.push_back("the day's result left LastOrder at " + N(now.lastOrder));

  if (now.currLevel != was.currLevel) {
    // From 7, only 8 is accepted, and only with a Continue outstanding; two Continues do not
    // excuse a jump to 9.
    if (now.currLevel != was.currLevel + 1 || continues_ == 0)
      broken.push_back("CurrLevel went from " + N(was.currLevel) + " to " + N(now.currLevel) +
                       (continues_ == 0 ? " without Continue on the day's result" : ""));
    // Held at 0: a negative count would swallow the next real Continue.
    continues_ = std::max(0, continues_ - 1);
  } else if (continues_ > 0 && Settled(now)) {
    // Judged only once play has settled, since CurrLevel may lag behind the press; clearing the
    // count reports a lost Continue once.
    broken.push_back("Continue on the day's result left CurrLevel at " + N(now.currLevel));
    continues_ = 0;
  }

  // A change is allowed when LastOrder is 0 on either side, which is the gap between days.
  if (now.level != was.level && was.lastOrder != 0 && now.lastOrder != 0)
    broken.push_back("Level changed from " + N(was.level) + " to " + N(now.level) + " in the middle of a day");
  if (Settled(now)) {
    if (now.level < 1 || now.level > now.stageDays)
      broken.push_back("Level " + N(now.level) + " is outside the stage file's " + N(now.stageDays) + " days");
    else if (now.currLevel <= kStageFileDays && now.level != now.currLevel)
      broken.push_back("Level " + N(now.level) + " is not CurrLevel " + N(now.currLevel));
    else if (now.currLevel > kStageFileDays && now.level >= kStageFileDays)
      broken.push_back("after the stage file's days, Level " + N(now.level) + " is not one of days 1 to 49");
  }
  last_ = now;
}

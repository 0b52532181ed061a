/*
 * Runs the separate checks over each snapshot and stores their findings stamped with the game
 * time; before the game has booted, only the health check runs.
 */
#include "autoplay/invariants.h"

#include <cstdio>

void PlayInvariants::step(const PlaySnapshot& now, const std::vector<OrderPlayer::Move>& moves) {
  std::vector<std::string> found;
  health_.step(now, found);
  if (now.booted) {
    if (!ledger_) ledger_.emplace(now), progress_.emplace(now);
    ledger_->step(now, moves, found);
    progress_->step(now, moves, found);
    growth_.step(now, found);
  }
  for (std::string& what : found) {
    char at[32];
    std::snprintf(at, sizeof at, "at %.2f s: ", now.gameTime);
    broken_.push_back(at + std::move(what));
  }
}

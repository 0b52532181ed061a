/*
 * Redraws the banner when the status's change count moves, and once at the start, when the count
 * may still equal seen_'s initial 0.
 */
#include "ui/saving_banner.h"

#include "engine/prefs/saving_status.h"

void SavingBanner::onFrame() {
  const engine::SavingStatus& status = engine::savingStatus();
  if (shownOnce_ && status.changes() == seen_) return;
  shownOnce_ = true;
  seen_ = status.changes();
  const std::optional<std::string> problem = status.problem();
  if (reason) reason->text = problem.value_or("");
  if (panel) panel->setActive(problem.has_value());
}

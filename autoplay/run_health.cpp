/*
 * Reports a blocker that stays up too long and new error lines, each once rather than at every
 * step.
 */
#include "autoplay/run_health.h"

#include "engine/log.h"

RunHealth::RunHealth() : errorsAtStart_(engine::Log::written(engine::LogLevel::Error)) {}

void RunHealth::step(const PlaySnapshot& now, std::vector<std::string>& broken) {
  if (!now.blockerUp) {
    blockerSince_.reset();
    blockerTold_ = false;
  } else if (!blockerSince_) {
    // Game time of the first snapshot that showed the blocker, so the measured span starts there.
    blockerSince_ = now.gameTime;
  } else if (!blockerTold_ && now.gameTime - *blockerSince_ > kBlockerBound) {
    blockerTold_ = true;
    broken.push_back("the input blocker has been up for over " + std::to_string(int(kBlockerBound)) + " s");
  }

  const size_t errors = engine::Log::written(engine::LogLevel::Error) - errorsAtStart_;
  if (errors > errors_) {
    std::string last = "?";
    // Ends on the newest error still held; "?" remains when the log has already dropped it.
    for (const engine::LogEntry& e : engine::Log::entries())
      if (e.level == engine::LogLevel::Error) last = e.text;
    broken.push_back("an error line in the log: " + last);
    errors_ = errors;
  }
}

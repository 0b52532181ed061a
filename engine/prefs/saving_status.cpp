/*
 * Keeps the sources whose last save failed, the longest-failing first, and counts a change
 * whenever the problem at the front becomes another.
 */
#include "engine/prefs/saving_status.h"

#include <algorithm>

#include "engine/prefs/preference_service.h"

namespace engine {

void SavingStatus::report(std::string_view source, std::optional<std::string> problem) {
  const std::optional<std::string> before = this->problem();
  const auto it = std::find_if(failing_.begin(), failing_.end(), [&](const auto& f) { return f.first == source; });
  if (!problem) {
    if (it != failing_.end()) failing_.erase(it);
  } else if (it != failing_.end()) {
    // Replaced in place, so a source that fails again keeps its position and its turn in
    // problem().
    it->second = std::move(*problem);
  } else {
    failing_.emplace_back(std::string(source), std::move(*problem));
  }
  if (this->problem() != before) ++changes_;
}

std::optional<std::string> SavingStatus::problem() const {
  if (failing_.empty()) return std::nullopt;
  return failing_.front().second;
}

SavingStatus& savingStatus() { return preferences().savingStatus(); }

}  // namespace engine

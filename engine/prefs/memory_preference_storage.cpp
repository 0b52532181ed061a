/*
 * Keeps preference bytes and damaged copies in memory, with switches that make reads, writes or
 * copies fail on demand.
 */
#include "engine/prefs/memory_preference_storage.h"

#include "engine/log.h"

namespace engine {

MemoryPreferenceStorage::MemoryPreferenceStorage(std::optional<std::string> bytes)
    : bytes_(std::move(bytes)) {}

StoredBytes MemoryPreferenceStorage::read() {
  // An empty reason means reads work, so failReads("") turns the failure off again.
  if (!unreadable_.empty()) return {std::nullopt, unreadable_};
  return {bytes_, {}};
}

bool MemoryPreferenceStorage::write(std::string_view bytes) {
  if (failWrites_) {
    Log::error("preferences: cannot write " + describe() + ": " + kFullDisk + "; kept the previous contents");
    return false;
  }
  bytes_ = std::string(bytes);
  // Counts successful writes only; a failed one returns earlier.
  ++writes_;
  return true;
}

KeptCopy MemoryPreferenceStorage::keepCopy(std::string_view bytes) {
  if (failCopies_) return {{}, "no room for a copy"};
  kept_.emplace_back(bytes);
  // Numbered after the append, so the first copy is "copy 1".
  return {"copy " + std::to_string(kept_.size()) + " in memory", {}};
}

std::string MemoryPreferenceStorage::describe() const { return "in-memory preferences"; }

}  // namespace engine

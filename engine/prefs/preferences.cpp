/*
 * Holds the preference entries in memory and exchanges them with the storage as one encoded block.
 * The constructor loads that block once; after that, reads and writes touch only the map until
 * flush() encodes all of it again. stored_ remembers the bytes the storage is known to hold, which
 * lets flush() skip a write that would change nothing. savingDisabled_ is set during loading or
 * not at all, and makes every later flush report failure.
 */
#include "engine/prefs/preferences.h"

#include "engine/log.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"

namespace engine {

Preferences::Preferences(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {
  if (!storage_) {
    Log::error("preferences: no storage given; keeping preferences in memory only");
    // Later methods use storage_ without a null check, so it has to point at something before
    // load() runs.
    storage_ = std::make_unique<MemoryPreferenceStorage>();
  }
  load();
}

void Preferences::load() {
  StoredBytes read = storage_->read();
  if (!read.unreadable.empty()) {
    disableSaving(storage_->describe() + " cannot be read (" + read.unreadable + ")", "starting with no preferences",
                  "make it readable, or move it away, and start again");
    return;
  }
  // Kept as read, not as decoded: an indented file differs from its compact encoding, so the first
  // flush rewrites it.
  stored_ = std::move(read.bytes);
  if (!stored_) return;
  DecodedPreferences decoded = decodePreferences(*stored_);
  if (decoded.entries) entries_ = std::move(*decoded.entries);
  const std::string loaded =
      std::to_string(entries_.size()) + (entries_.size() == 1 ? " entry" : " entries") + " from " + storage_->describe();
  if (decoded.problem.empty()) {
    Log::info("preferences: " + loaded);
    return;
  }
  // What could be read is kept; what could not reads as missing, so its reader's default applies.
  const std::string damage = storage_->describe() + " is damaged (" + decoded.problem + ")";
  const std::string outcome = decoded.entries ? "loaded the other " + loaded : "starting with no preferences";
  const KeptCopy kept = storage_->keepCopy(*stored_);
  if (!kept.error.empty()) {
    disableSaving(damage + " and no copy of it can be kept (" + kept.error + ")", outcome,
                  "move it away yourself, or make room for a copy beside it, and start again");
    return;
  }
  Log::error("preferences: " + damage + "; kept it as " + kept.place + "; " + outcome);
  // With the copy safe, what was read replaces the damage at once, so that the next start does
  // not find it again and keep another copy.
  flush();
}

void Preferences::disableSaving(std::string why, std::string_view outcome, std::string_view advice) {
  Log::error("preferences: " + why + "; " + std::string(outcome) +
             ". Nothing will be saved this run, so that the file stays as it is: " + std::string(advice) + ".");
  // Moved only now, since the log line above still needed the text.
  savingDisabled_ = std::move(why);
}

// A missing key and an entry of the other type both give null. With "7" stored as a string,
// readInt() therefore returns its fallback, not 7.
template <class T>
const T* Preferences::find(std::string_view key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Preferences::contains(std::string_view key) const { return entries_.contains(key); }

int Preferences::readInt(std::string_view key, int fallback) const {
  const int* value = find<int>(key);
  return value ? *value : fallback;
}

std::string Preferences::readString(std::string_view key, std::string_view fallback) const {
  const std::string* value = find<std::string>(key);
  return value ? *value : std::string(fallback);
}

void Preferences::writeInt(std::string_view key, int value) {
  entries_.insert_or_assign(std::string(key), value);
}

void Preferences::writeString(std::string_view key, std::string_view value) {
  entries_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::erase(std::string_view key) {
  if (const auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
}

void Preferences::clear() { entries_.clear(); }

bool Preferences::flush() {
  const auto outcome = [&](std::optional<std::string> problem) {
    const bool ok = !problem;
    status_.report(kSavingSource, std::move(problem));
    return ok;
  };
  if (savingDisabled_) return outcome(kUnreadableProblem);  // the log said why, once, when it was found
  std::string bytes = encodePreferences(entries_);
  // An empty stored_ equals no string, so with nothing stored even an empty map is written.
  if (stored_ == bytes) return outcome(std::nullopt);
  if (!storage_->write(bytes)) return outcome(storage_->writeProblem());
  // Updated only after a successful write; after a failed one the comparison above still sees the
  // old bytes, and the next flush tries again.
  stored_ = std::move(bytes);
  return outcome(std::nullopt);
}

}  // namespace engine

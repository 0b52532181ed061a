#pragma once
// The key-value preference store the game sees. A key holds one integer or one string at a
// time: setting the other type replaces the entry, and reading the wrong type gives the
// fallback. Changes stay in memory until flush() writes all entries through the storage.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_entries.h"
#include "engine/prefs/preference_storage.h"
#include "engine/prefs/saving_status.h"

namespace engine {

class Preferences {
 public:
  // Loads what the storage holds; nothing here is fatal, and every problem is logged. Entries
  // that cannot be understood are left out, the others load, and a copy of the damaged contents
  // is kept. Storage that cannot be read, or damaged contents of which no copy can be kept, are
  // never overwritten: the store starts with what it could read and saving is disabled.
  explicit Preferences(std::unique_ptr<PreferenceStorage> storage);

  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  bool contains(std::string_view key) const;
  int readInt(std::string_view key, int fallback = 0) const;
  std::string readString(std::string_view key, std::string_view fallback = {}) const;
  void writeInt(std::string_view key, int value);
  void writeString(std::string_view key, std::string_view value);
  void erase(std::string_view key);
  void clear();

  // Writes every entry to storage. False when the storage could not take them; the previous
  // contents then stay stored and the next flush tries again. A flush whose bytes equal what the
  // storage is known to hold writes nothing. Always false while saving is disabled. Each
  // outcome is reported to savingStatus() as "preferences".
  bool flush();

  // Whether saves reach storage: this store's flushes, and whatever else a platform reports.
  SavingStatus& savingStatus() { return status_; }
  const SavingStatus& savingStatus() const { return status_; }
  static constexpr const char* kSavingSource = "preferences";
  // The problem reported while saving is disabled.
  static constexpr const char* kUnreadableProblem = "The save file cannot be read";

  // Why this run saves nothing ("<file> cannot be read (Permission denied)"); nullopt while
  // saving works. The application's exit status reports it.
  const std::optional<std::string>& savingDisabled() const { return savingDisabled_; }

  const PreferenceEntries& entries() const { return entries_; }
  const PreferenceStorage& storage() const { return *storage_; }

 private:
  template <class T>
  const T* find(std::string_view key) const;
  void load();
  void disableSaving(std::string why, std::string_view outcome, std::string_view advice);

  std::unique_ptr<PreferenceStorage> storage_;
  PreferenceEntries entries_;
  std::optional<std::string> stored_;  // the bytes the storage is known to hold
  std::optional<std::string> savingDisabled_;
  SavingStatus status_;
};

}  // namespace engine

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

namespace engine {

class Preferences {
 public:
  // Loads what the storage holds. Contents that cannot be understood are set aside and the
  // store starts empty; that is logged, never fatal.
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
  // storage is known to hold writes nothing.
  bool flush();

  const PreferenceEntries& entries() const { return entries_; }
  const PreferenceStorage& storage() const { return *storage_; }

 private:
  template <class T>
  const T* find(std::string_view key) const;

  std::unique_ptr<PreferenceStorage> storage_;
  PreferenceEntries entries_;
  std::optional<std::string> stored_;  // the bytes the storage is known to hold
};

}  // namespace engine

#include "engine/prefs/preferences.h"

#include "engine/log.h"
#include "engine/prefs/memory_preference_storage.h"
#include "engine/prefs/preference_codec.h"

namespace engine {

Preferences::Preferences(std::unique_ptr<PreferenceStorage> storage) : storage_(std::move(storage)) {
  if (!storage_) {
    Log::error("preferences: no storage given; keeping preferences in memory only");
    storage_ = std::make_unique<MemoryPreferenceStorage>();
  }
  stored_ = storage_->read();
  if (!stored_) return;
  if (auto decoded = decodePreferences(*stored_)) {
    entries_ = std::move(*decoded);
    Log::info("preferences: " + std::to_string(entries_.size()) + " entries from " + storage_->describe());
    return;
  }
  storage_->setAside("is damaged (not a JSON object of integers and strings)");
  stored_.reset();
}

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
  std::string bytes = encodePreferences(entries_);
  if (stored_ == bytes) return true;
  if (!storage_->write(bytes)) return false;
  stored_ = std::move(bytes);
  return true;
}

}  // namespace engine

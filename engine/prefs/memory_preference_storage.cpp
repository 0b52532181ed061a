#include "engine/prefs/memory_preference_storage.h"

#include "engine/log.h"

namespace engine {

MemoryPreferenceStorage::MemoryPreferenceStorage(std::optional<std::string> bytes)
    : bytes_(std::move(bytes)) {}

std::optional<std::string> MemoryPreferenceStorage::read() { return bytes_; }

bool MemoryPreferenceStorage::write(std::string_view bytes) {
  if (failWrites_) {
    Log::error("preferences: cannot write " + describe() + ": no space left; kept the previous contents");
    return false;
  }
  bytes_ = std::string(bytes);
  ++writes_;
  return true;
}

void MemoryPreferenceStorage::setAside(std::string_view why) {
  if (bytes_) setAside_.push_back(std::move(*bytes_));
  bytes_.reset();
  Log::error("preferences: " + describe() + " " + std::string(why) +
             "; kept it aside; starting with no preferences");
}

std::string MemoryPreferenceStorage::describe() const { return "in-memory preferences"; }

}  // namespace engine

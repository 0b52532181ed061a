#pragma once
// Where the preference store keeps its bytes. The store decides what the bytes mean; a storage
// only keeps them, replaces them in one step and can move damaged ones out of the way.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStorage {
 public:
  virtual ~PreferenceStorage() = default;

  // The stored bytes, or nullopt when nothing is stored. Storage that cannot be read is set
  // aside (with an error logged) and then reads as nothing stored.
  virtual std::optional<std::string> read() = 0;

  // Replaces the stored bytes. Whatever happens meanwhile, afterwards the storage holds either
  // the old bytes or the new ones, never a mix. False, with an error logged, when the new bytes
  // are not known to be stored.
  virtual bool write(std::string_view bytes) = 0;

  // Moves the stored bytes where no later write can reach them, and logs an error that names
  // the storage, says why and tells where the bytes went.
  virtual void setAside(std::string_view why) = 0;

  // Names the storage in log lines.
  virtual std::string describe() const = 0;
};

}  // namespace engine

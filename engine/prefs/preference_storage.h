#pragma once
// Where the preference store keeps its bytes. The store decides what the bytes mean; a storage
// only keeps them, replaces them in one step and can keep a copy of damaged ones out of the way.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a read found: the stored bytes, nothing stored, or storage that is there but cannot be read.
struct StoredBytes {
  std::optional<std::string> bytes;  // nullopt: nothing stored, or unreadable
  std::string unreadable;            // why the storage cannot be read; empty when it could
};

// Where a copy was kept, or why none could be made: exactly one of the two is set.
struct KeptCopy {
  std::string place;  // names the copy in log lines
  std::string error;
};

class PreferenceStorage {
 public:
  virtual ~PreferenceStorage() = default;

  // Never changes what is stored, whatever it finds: storage that cannot be read is left as it
  // is for the player to look at.
  virtual StoredBytes read() = 0;

  // Replaces the stored bytes. Whatever happens meanwhile, afterwards the storage holds either
  // the old bytes or the new ones, never a mix. False, with an error logged, when the new bytes
  // are not known to be stored; that includes bytes the storage could not read back.
  virtual bool write(std::string_view bytes) = 0;
  // After a write that failed: why, in a few words a player can read ("No space left on
  // device"); what the game shows while progress cannot be saved.
  virtual std::string writeProblem() const { return "The storage did not take it"; }

  // Keeps a copy of `bytes`, what read() gave, where no later write can reach it, beside any
  // copy kept before. The stored bytes stay until the next write replaces them.
  virtual KeptCopy keepCopy(std::string_view bytes) = 0;

  // Names the storage in log lines.
  virtual std::string describe() const = 0;
};

}  // namespace engine
